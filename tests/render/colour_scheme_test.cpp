// Lighting and the colour scheme: face brightness per class for known lights,
// the fixed colours and slot numbers, the brushes made once, and colour scaling.
#include <gtest/gtest.h>

#include "gfx/gfx_test_hooks.h"
#include "render/colour_scheme.h"

namespace {

int Red(Colour c) { return c & 0xFF; }
int Green(Colour c) { return (c >> 8) & 0xFF; }
int Blue(Colour c) { return (c >> 16) & 0xFF; }

struct LightCase {
    const char* name;
    ViewAngles light;
    int k[9];  // per face class
    Colour baseplate;
};

const LightCase lightCases[] = {
    {"straight down", {123, 90}, {256, 76, 76, 76, 76, 176, 176, 176, 176}, 0x0000C000},
    {"horizontal toward +y", {0, 0}, {76, 76, 76, 76, 256, 76, 76, 76, 225}, 57 << 8},
    {"azimuth 30, elevation 60", {30, 60}, {231, 121, 76, 76, 154, 200, 98, 125, 227}, 173 << 8},
};

TEST(RebuildColourScheme, ShadesFollowTheLight) {
    for (const LightCase& c : lightCases) {
        SCOPED_TRACE(c.name);
        ColourScheme scheme;
        RebuildColourScheme(scheme, c.light);
        EXPECT_EQ(scheme.baseplateColour, c.baseplate);
        for (int faceClass = 0; faceClass < 9; ++faceClass) {
            EXPECT_EQ(TruncateToInt(FaceBrightness(c.light, faceClass) * 256), c.k[faceClass]) << "class " << faceClass;
            for (int j = 0; j < BlockColourCount; ++j) {
                const Colour block = blockColours[j];
                const Colour shade = scheme.shades[faceClass + 9 * j];
                const int k = c.k[faceClass];
                EXPECT_EQ(Red(shade), Red(block) * k / 256) << "class " << faceClass << " colour " << j;
                EXPECT_EQ(Green(shade), Green(block) * k / 256) << "class " << faceClass << " colour " << j;
                EXPECT_EQ(Blue(shade), Blue(block) * k / 256) << "class " << faceClass << " colour " << j;
                EXPECT_EQ(shade >> 24, 0);
            }
        }
    }
}

TEST(RebuildColourScheme, LightFromAboveKeepsTopsAndDarkensSides) {
    ColourScheme scheme;
    RebuildColourScheme(scheme, {0, 90});
    for (int j = 0; j < BlockColourCount; ++j) EXPECT_EQ(scheme.shades[9 * j], blockColours[j]);
    EXPECT_EQ(scheme.shades[1 + 9 * 0], 75);                       // red side
    EXPECT_EQ(scheme.shades[2 + 9 * 1], 75 | 75 << 8 | 75 << 16);  // white side
    EXPECT_EQ(scheme.shades[3 + 9 * 4], 57 | 57 << 8 | 57 << 16);  // grey side
}

TEST(RebuildColourScheme, FixedColoursAndSlotNumbers) {
    ColourScheme scheme;
    RebuildColourScheme(scheme, {30, 60});
    EXPECT_EQ(scheme.SlotColour(0), 0x00000000);
    EXPECT_EQ(scheme.SlotColour(1), 0x02FFE0C0);
    EXPECT_EQ(scheme.SlotColour(2), 0x0200FF00);
    EXPECT_EQ(scheme.SlotColour(3), 0x0000FF00);
    EXPECT_EQ(scheme.SlotColour(4), scheme.baseplateColour);
    for (int k = 0; k < ShadeCount; ++k) EXPECT_EQ(scheme.SlotColour(5 + k), scheme.shades[k]);
    EXPECT_EQ(scheme.SlotColour(49), scheme.shades[8 + 9 * 4]);  // grey, class 8

    // Writing slot s changes exactly that slot.
    for (int s = 0; s < SchemeSlotCount; ++s) {
        ColourScheme indexed;
        for (int t = 0; t < SchemeSlotCount; ++t) indexed.SetSlotColour(t, t);
        indexed.SetSlotColour(s, 0x123456);
        for (int t = 0; t < SchemeSlotCount; ++t) EXPECT_EQ(indexed.SlotColour(t), t == s ? 0x123456 : t);
    }
}

TEST(RebuildColourScheme, BrushesAreMadeOnceForTheirColours) {
    ColourScheme scheme;
    EXPECT_EQ(scheme.backgroundBrush.handle, nullptr);
    EXPECT_EQ(scheme.backgroundBrush.colour, NoTool);
    EXPECT_EQ(scheme.highlightBrush.colour, NoTool);

    RebuildColourScheme(scheme, {30, 60});
    ASSERT_NE(scheme.backgroundBrush.handle, nullptr);
    ASSERT_NE(scheme.highlightBrush.handle, nullptr);
    EXPECT_EQ(scheme.backgroundBrush.colour, 0x02FFE0C0);
    EXPECT_EQ(scheme.highlightBrush.colour, 0x0200FF00);

    const gfx::Handle background = scheme.backgroundBrush.handle;
    const gfx::Handle highlight = scheme.highlightBrush.handle;
    Colour before[SchemeSlotCount];
    for (int s = 0; s < SchemeSlotCount; ++s) before[s] = scheme.SlotColour(s);
    gfx::ResetCounters();
    RebuildColourScheme(scheme, {30, 60});
    EXPECT_EQ(gfx::GetCounters().brushesMade, 0);
    EXPECT_EQ(gfx::GetCounters().brushesDeleted, 0);
    EXPECT_EQ(scheme.backgroundBrush.handle, background);
    EXPECT_EQ(scheme.highlightBrush.handle, highlight);
    for (int s = 0; s < SchemeSlotCount; ++s) EXPECT_EQ(scheme.SlotColour(s), before[s]) << s;

    // A brush set to another colour in between is made again for its own.
    scheme.highlightBrush.SetColour(0x00123456);
    gfx::ResetCounters();
    RebuildColourScheme(scheme, {200, 10});
    EXPECT_EQ(gfx::GetCounters().brushesMade, 1);
    EXPECT_EQ(scheme.highlightBrush.colour, 0x0200FF00);
    EXPECT_EQ(gfx::GetToolColour(scheme.highlightBrush.handle), 0x0200FF00);
}

TEST(FaceBrightness, NeverBelowTheAmbientFloor) {
    for (int azimuth = 0; azimuth < 360; azimuth += 15) {
        for (int elevation = 0; elevation <= 90; elevation += 15) {
            for (int c = 0; c < 9; ++c) {
                const double b = FaceBrightness({azimuth, elevation}, c);
                EXPECT_GE(b, 0.3);
                EXPECT_LE(b, 1.0 + 1e-12);
            }
        }
    }
    // A face turned away from the light gets the floor, not less.
    EXPECT_DOUBLE_EQ(FaceBrightness({0, 0}, 2), 0.3);
    EXPECT_DOUBLE_EQ(FaceBrightness({0, 0}, 6), 0.3);
}

TEST(ScaleColour, ScalesEachChannelAndDropsTheFlag) {
    struct {
        Colour colour;
        int k;
        Colour expected;
    } const cases[] = {
        {0x00123456, 256, 0x00123456}, {0x02FFE0C0, 256, 0x00FFE0C0}, {0x00123456, 128, 0x00091A2B},
        {0x00FFFFFF, 76, 0x004B4B4B},  {0x0000C000, 176, 0x00008400}, {0x00C0C0C0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleColour(c.colour, c.k), c.expected) << std::hex << c.colour << " by " << std::dec << c.k;
    }
}

}  // namespace
