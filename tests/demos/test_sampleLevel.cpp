// The sample level's set-up, on the shipped configuration and content.

#include "demos/menuFixture.h"

#include "demos/d_sampleLevel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Sets up the sample level through the game's own demo switch, then reads the order of its set-up
// steps back from the debug log.
class sampleLevel : public menuFixture
{
protected:
    d_sampleLevel sample;

    void SetUp() override
    {
        start({&sample}, {"Debug Menu"});
        // Set before setup(), which with this on starts in the debug menu.
        setConfigBool("debugMode", true);
        ASSERT_TRUE(game->setup());
    }
};
}

TEST_F(sampleLevel, announcesTheMainLightAndThePowerupsEachWithTheirOwnEvent)
{
    game->changeDemo("Sample Level");
    frameAt(clock + 16);
    ASSERT_EQ(current(), "Sample Level");
    EXPECT_TRUE(currentLog("Error").empty());

    std::vector<std::string> debug = currentLog("Debug");
    auto weapon = std::find(debug.begin(), debug.end(), "Adding weapon to main character for sample level.");
    auto quad = std::find(debug.begin(), debug.end(), "Creating full screen quad for sample level.");
    // Both entries must exist in this order, since they bound the range searched below.
    ASSERT_TRUE(weapon != debug.end() && quad != debug.end() && weapon < quad);
    // The main light's event, then the powerups' own before the health pack.
    auto light = std::find(weapon, quad, "Adding level powerups.");
    ASSERT_TRUE(light != quad);
    // At worst light + 1 is quad, a real entry, so reading it stays in range.
    EXPECT_EQ(*(light + 1), "Adding level powerups.");
    EXPECT_EQ(std::count(weapon, quad, "Adding level powerups."), 2);
    // std::find returns its end, here light, when no powerup was allocated before the first event.
    EXPECT_EQ(std::find(weapon, light, "Allocating memory for new powerup."), light);
}
