#pragma once
// What an operation that can fail gives back: its value, or one plain sentence naming the path and
// the reason ("cannot open the folder /srv/x: Permission denied"). Operations that only answer yes
// or no return bool instead.
//
//     platform::Result<FolderHandle> folder = FolderHandle::open(...);
//     if (!folder) return platform::Failure{folder.error()};
//     folder->remove("old");
#include <string>
#include <utility>
#include <variant>

namespace platform {

// Why an operation failed: one plain sentence with the path and the reason.
struct Failure {
    std::string reason;
};

// A value, or the failure that kept it from being made.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok() (std::bad_variant_access otherwise).
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The sentence; empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).reason;
    }

private:
    std::variant<T, Failure> state_;
};

// Done, or the failure that kept it from being done.
class Status {
public:
    Status() = default;  // done
    Status(Failure failure) : done_(false), error_(std::move(failure.reason)) {}

    bool ok() const { return done_; }
    explicit operator bool() const { return done_; }
    // The sentence; empty when ok().
    const std::string& error() const { return error_; }

private:
    bool done_ = true;
    std::string error_;
};

}  // namespace platform
