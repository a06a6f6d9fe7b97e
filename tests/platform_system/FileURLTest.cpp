#include "platform/system/FileURL.h"
#include "platform/system/PercentEncoding.h"

#include <gtest/gtest.h>

namespace FileURL = platform::FileURL;
namespace PercentEncoding = platform::PercentEncoding;

TEST(FileURL, PathsRoundTripThroughFileURLs) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"/Users/ann/Library/Screen Savers/Lumora.saver",
         "file:///Users/ann/Library/Screen%20Savers/Lumora.saver"},
        {"/tmp/100% done/a+b=c", "file:///tmp/100%25%20done/a+b=c"},
        {"/tmp/Lumière/écran", "file:///tmp/Lumi%C3%A8re/%C3%A9cran"},
        {"/tmp/a?b#c", "file:///tmp/a%3Fb%23c"},
        {"/tmp/it's (1)/x@y:z~_-.!$&*,;", "file:///tmp/it's%20(1)/x@y:z~_-.!$&*,;"},
        {"/tmp/\"q\"<>\\^`{|}[]", "file:///tmp/%22q%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D"},
        {"/", "file:///"},
    };
    for (const auto& [path, url] : table) {
        EXPECT_EQ(FileURL::fromPath(path), url);
        EXPECT_EQ(FileURL::toPath(url), path) << url;
    }
}

TEST(FileURL, ReadsOnlyLocalFileURLs) {
    using Expected = std::optional<std::string>;
    const std::vector<std::pair<std::string, Expected>> table = {
        {"file://localhost/tmp/a%20b", "/tmp/a b"},
        {"FILE:///tmp/x", "/tmp/x"},
        {"file:/tmp/x", "/tmp/x"},
        {"file:///tmp/Lumora.saver/", "/tmp/Lumora.saver"},
        {"file:///tmp/x?query#fragment", "/tmp/x"},
        {"file:///tmp/%e9", "/tmp/\xe9"},
        {"file://server/share/x", std::nullopt},
        {"file://", std::nullopt},
        {"file:relative/x", std::nullopt},
        {"https:///tmp/x", std::nullopt},
        {"/tmp/x", std::nullopt},
        {"file:///tmp/%2", std::nullopt},
        {"file:///tmp/%zz", std::nullopt},
        {"file:///tmp/%00x", std::nullopt},
    };
    for (const auto& [url, path] : table) EXPECT_EQ(FileURL::toPath(url), path) << url;
}

TEST(PercentEncoding, DecodesQueryItems) {
    using Item = PercentEncoding::QueryItem;
    EXPECT_EQ(PercentEncoding::queryItems("show=com.norvaworks.savers.effect.x%20y&flag&empty=&&a+b=%E2%9C%93&bad=%G1"),
              (std::vector<Item>{{"show", "com.norvaworks.savers.effect.x y"},
                                 {"flag", std::nullopt},
                                 {"empty", ""},
                                 {"a+b", "✓"},
                                 {"bad", "%G1"}}));
    EXPECT_TRUE(PercentEncoding::queryItems("").empty());
    EXPECT_EQ(PercentEncoding::decode("Norva%20Savers.saver"), "Norva Savers.saver");
    EXPECT_EQ(PercentEncoding::decode("100%"), std::nullopt);
}
