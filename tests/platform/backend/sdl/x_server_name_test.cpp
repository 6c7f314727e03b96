// Every spelling of one X server gives one name, hence one instance lock per server; another
// server, or the same number over the network, gives another.
#include <gtest/gtest.h>

#include "platform/backend/sdl/x_server_name.h"

namespace platform {
namespace {

TEST(XServerName, EverySpellingOfALocalServerIsOneName) {
    const struct {
        const char* display;
        const char* name;
    } cases[] = {
        {":41", ":41"},
        {"unix:41", ":41"},
        {":41.0", ":41"},
        {"unix:41.0", ":41"},
        {":41.3", ":41"},
        {"unix/:41", ":41"},
        {":041", ":41"},
        {":0", ":0"},
        {"unix:00.1", ":0"},
        // Another server, or perhaps another: kept apart.
        {":42", ":42"},
        {"localhost:41", "localhost:41"},
        {"host.example:41.0", "host.example:41"},
        {"[::1]:41", "[::1]:41"},
        // Not a display name: as it came.
        {"", ""},
        {"nonsense", "nonsense"},
        {":", ":"},
        {"unix:x.0", "unix:x.0"},
    };
    for (const auto& spelling : cases) {
        EXPECT_EQ(XServerName(spelling.display), spelling.name) << spelling.display;
    }
}

}  // namespace
}  // namespace platform
