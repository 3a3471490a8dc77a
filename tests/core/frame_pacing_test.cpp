// The pacing decision on a scripted clock: the frame times a working vsync,
// a missing vsync and a slow machine give, fed frame by frame.
#include "core/frame_pacing.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fw {
namespace {

struct PacingCase {
    const char* name;
    double display_hz;                // 0: the display does not say
    std::vector<float> busy_pattern;  // repeated frame after frame
    bool paced;                       // after two windows of frames
    float period;                     // the frame period pacing keeps
};

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, CapsOnlyWhenVsyncDoesNotPace) {
    const PacingCase& c = GetParam();
    FramePacing p;
    set_pacing_refresh(p, c.display_hz);
    float sleep = 0;
    float busy = 0;
    for (int i = 0; i < 2 * PACING_WINDOW; ++i) {
        busy = c.busy_pattern[i % c.busy_pattern.size()];
        sleep = pacing_sleep(p, busy);
    }
    EXPECT_EQ(p.pacing, c.paced) << c.name;
    if (c.paced) {
        EXPECT_NEAR(busy + sleep, c.period, 1e-5) << c.name;
    } else {
        EXPECT_EQ(sleep, 0) << c.name;
    }
}

// One frame pattern per row, repeated.
const PacingCase CASES[] = {
    {"no vsync at 60 Hz", 60, {0.002f}, true, 1 / 60.0f},
    {"no vsync, refresh unknown", 0, {0.003f}, true, 1 / 60.0f},
    {"no vsync, 110 fps", 60, {0.009f, 0.0095f, 0.0088f}, true, 1 / 60.0f},
    {"no vsync, 70 fps on a loaded machine", 60, {0.012f, 0.016f, 0.013f, 0.015f}, true, 1 / 60.0f},
    {"no vsync at 144 Hz", 144, {0.001f, 0.0015f}, true, 1 / 144.0f},
    {"vsync at 60 Hz", 60, {1 / 60.0f}, false, 0},
    {"vsync at 60 Hz, a refresh missed now and then",
     60,
     {0.0166f, 0.0168f, 0.0333f, 0.0167f},
     false,
     0},
    {"vsync at 60 Hz, a long frame and a quick catch-up", 60, {0.030f, 0.0034f}, false, 0},
    {"slow machine without vsync", 60, {0.030f}, false, 0},
    {"vsync at 144 Hz", 144, {1 / 144.0f}, false, 0},
    // Every one of the last 60 frames counts: 91 % of a refresh is paced by
    // vsync, 89 % is not.
    {"frames of 91 % of a refresh", 60, {0.91f / 60}, false, 0},
    {"frames of 89 % of a refresh", 60, {0.89f / 60}, true, 1 / 60.0f},
};

INSTANTIATE_TEST_SUITE_P(Frames, Pacing, ::testing::ValuesIn(CASES));

TEST(Pacing, NeedsAWholeWindowOfFramesBeforeCapping) {
    FramePacing p;
    set_pacing_refresh(p, 60);
    for (int i = 0; i < PACING_WINDOW - 1; ++i) EXPECT_EQ(pacing_sleep(p, 0.001f), 0) << i;
    EXPECT_GT(pacing_sleep(p, 0.001f), 0.015f);
}

TEST(Pacing, TakesTheCapOffWhenVsyncStartsPacing) {
    FramePacing p;
    set_pacing_refresh(p, 60);
    for (int i = 0; i < PACING_WINDOW; ++i) pacing_sleep(p, 0.001f);
    ASSERT_TRUE(p.pacing);
    // The window was re-created and vsync works now: frames take a period.
    int frames = 0;
    while (p.pacing && frames < 2 * PACING_WINDOW) {
        pacing_sleep(p, 1 / 60.0f);
        ++frames;
    }
    EXPECT_FALSE(p.pacing);
    EXPECT_LE(frames, PACING_WINDOW);
    EXPECT_EQ(pacing_sleep(p, 1 / 60.0f), 0);
}

}  // namespace
}  // namespace fw
