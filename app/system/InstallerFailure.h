#pragma once
// The installer's error with one sentence for the user, shown unchanged by whoever catches it.
#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace Installer {

class Failure : public std::exception {
public:
    explicit Failure(std::string message) : errorDescription_(std::move(message)) {}

    const std::optional<std::string>& errorDescription() const { return errorDescription_; }
    // The sentence, as every error's localized description.
    std::string localizedDescription() const { return errorDescription_.value_or(std::string()); }
    const char* what() const noexcept override { return errorDescription_ ? errorDescription_->c_str() : ""; }

private:
    std::optional<std::string> errorDescription_;
};

}  // namespace Installer
