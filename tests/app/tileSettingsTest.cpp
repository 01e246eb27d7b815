#include "app/tileSettings.h"

#include <gtest/gtest.h>

#include <map>

namespace velmorant {
namespace {

std::optional<TileSettings> settingsOf(std::map<std::string, std::string> variables) {
    return tileSettings([variables = std::move(variables)](const std::string& name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    });
}

constexpr const char* address = "https://tiles.example/{z}/{x}/{y}.png";

TEST(tileSettingsTest, without_an_address_nothing_leaves_the_machine) {
    EXPECT_FALSE(settingsOf({}));
    EXPECT_FALSE(settingsOf({{"VELMORANT_TILES", ""}, {"VELMORANT_TILES_REFERER", "x"}}));
}

TEST(tileSettingsTest, an_address_alone_is_credited_to_its_server_up_to_zoom_19) {
    const auto settings = settingsOf({{"VELMORANT_TILES", address}});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->address, address);
    EXPECT_EQ(settings->referer, "");
    EXPECT_EQ(settings->maximumZoom, 19);
    EXPECT_EQ(settings->attribution, "tiles.example");
    EXPECT_EQ(settings->link, "");
}

TEST(tileSettingsTest, takes_what_the_operator_names) {
    const auto settings = settingsOf({{"VELMORANT_TILES", address},
                                      {"VELMORANT_TILES_REFERER", "https://dvr.example/"},
                                      {"VELMORANT_TILES_MAXIMUM_ZOOM", "17"},
                                      {"VELMORANT_TILES_ATTRIBUTION", "Example Maps"},
                                      {"VELMORANT_TILES_LINK", "https://maps.example/copyright"}});
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->referer, "https://dvr.example/");
    EXPECT_EQ(settings->maximumZoom, 17);
    EXPECT_EQ(settings->attribution, "Example Maps");
    EXPECT_EQ(settings->link, "https://maps.example/copyright");
}

TEST(tileSettingsTest, the_zoom_stays_within_what_the_page_knows) {
    const std::map<std::string, int> cases = {{"0", 1},  {"1", 1}, {"22", 22},  {"23", 22},
                                              {"-5", 1}, {"", 19}, {"far", 19}, {"99999999", 22}};
    for (const auto& [text, zoom] : cases)
        EXPECT_EQ(settingsOf({{"VELMORANT_TILES", address}, {"VELMORANT_TILES_MAXIMUM_ZOOM", text}})
                      ->maximumZoom,
                  zoom)
            << text;
}

TEST(tileSettingsTest, the_server_is_named_without_user_port_and_path) {
    const std::map<std::string, std::string> cases = {
        {"http://tiles.example:8080/{z}", "tiles.example"},
        {"https://me:secret@tiles.example/{z}", "tiles.example"},
        {"https://tiles.example?z={z}", "tiles.example"},
        {"https://tiles.example/a@b/{z}", "tiles.example"},
        {"tiles.example/{z}", ""}};
    for (const auto& [from, server] : cases)
        EXPECT_EQ(settingsOf({{"VELMORANT_TILES", from}})->attribution, server) << from;
}

} // namespace
} // namespace velmorant
