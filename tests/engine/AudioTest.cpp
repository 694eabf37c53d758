/*
 * Checks when a source counts as playing, and how clips are loaded. The silent tests use a fixture
 * that opens Audio without a device, so that a clip's end depends only on the number of world
 * steps, 45 to a second. The mixer test opens and closes Audio itself and runs on SDL's dummy
 * driver. Clips are built in memory, and one is written out as a WAV to be loaded back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Half a second of a quiet tone at 44.1 kHz.
std::shared_ptr<AudioClip> HalfSecond() {
    // 22050 samples at 44100 a second, one channel, make the 0.5 s. The sawtooth runs from -2000
    // to 1960 and repeats every 100 samples.
    std::vector<int16_t> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 40 - 2000);
    return AudioClip::FromSamples("tone", std::move(samples), 44100, 1);
}

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override { Audio::Open(Audio::Mode::Silent); }
    // Runs before the world member is destroyed, so Audio closes while the sources still exist.
    void TearDown() override { Audio::Close(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    World world;
};

TEST_F(SilentAudioTest, ClipPlaysForItsLengthInWorldTime) {
    ASSERT_TRUE(Audio::IsSilent());
    auto* source = Object::Create("speaker")->AddComponent<AudioSource>();
    source->clip = HalfSecond();
    EXPECT_DOUBLE_EQ(source->clip->Length(), 0.5);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Steps(22);  // 0.489 s
    EXPECT_TRUE(source->IsPlaying());
    Steps(1);  // 0.511 s
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // Two seconds, four lengths of the clip: only looping keeps it playing.
    Steps(90);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    // The source still loops, so only the switching off can have ended it.
    source->GetObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // a switched-off source stays quiet
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentAudioTest, PlayDelayedStartsAfterTheDelayAndStopCancelsIt) {
    auto* source = Object::Create("speaker")->AddComponent<AudioSource>();
    source->clip = HalfSecond();
    source->PlayDelayed(1.0f);
    EXPECT_TRUE(source->IsPlaying());  // waiting counts as playing
    Steps(45 + 22);                    // started at 1.0 s, now 1.49 s
    EXPECT_TRUE(source->IsPlaying());
    Steps(1);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayDelayed(0.5f);
    source->Stop();
    // 0.667 s lies after the due start at 0.5 s and before the clip's end at 1.0 s, so a start
    // that was not cancelled would show here.
    Steps(30);
    EXPECT_FALSE(source->IsPlaying());

    // A one-shot plays beside the clip and Stop ends both.
    source->Play();
    source->PlayOneShot(HalfSecond());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioClip, LengthComesFromTheFileAndBadFilesAreRefused) {
    auto dir = std::filesystem::temp_directory_path() / "velumi-audio-test";
    Files::EnsureDir(dir.string());
    std::string wav = (dir / "tone.wav").string();
    ASSERT_TRUE(Files::WriteFile(wav, HalfSecond()->Bytes()));
    auto clip = AudioClip::Load(wav);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5, 1e-9);
    EXPECT_EQ(clip->Name(), "tone");

    std::string junk = (dir / "junk.wav").string();
    ASSERT_TRUE(Files::WriteFile(junk, std::vector<uint8_t>(64, 'x')));
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load(junk));
    EXPECT_FALSE(AudioClip::Load((dir / "none.ogg").string()));
    EXPECT_TRUE(log.Has("Sound not readable (WAV or Ogg Vorbis): " + junk));
    EXPECT_TRUE(log.Has("Sound not found: " + (dir / "none.ogg").string()));
}

TEST(MixerAudio, PlaysAndStopsOnTheDummyDevice) {
    World world;
    // SDL reads the variable when audio is opened, so it has to be set first.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Open(Audio::Mode::Mixer);
    if (Audio::IsSilent()) {
        // The skip returns from the test, so Audio is closed here as well.
        Audio::Close();
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    auto* source = Object::Create("speaker")->AddComponent<AudioSource>();
    source->clip = HalfSecond();
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    Audio::Close();
}

}  // namespace
