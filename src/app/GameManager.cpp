/*
 * Runs the game scene from one component: it sets up the device, times the blinks, loops the basic
 * studio's decorations, and takes pictures to save or share. OnUpdate advances one blink clock and
 * picks the characters to blink by the model's current scene. Long work runs as routines that wait
 * between steps, so they look objects and lists up again through refs after a wait. A capture
 * raises bCapturing, hides the camera controls, renders, and then brings the controls back and
 * lowers the flag. The recipe of the scene is read as the picture is requested and travels in the
 * image's texts.
 */
#include "app/GameManager.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/Cs_Localization_UITEXT.h"
#include "app/RecipeManager.h"
#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "effects/ObjectPool.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "persistence/UserInfo.h"
#include "platform/DesktopPhotoGallery.h"
#include "platform/PhotoGallery.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"
#include "studio/DecoObject.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

namespace {

void Blink(CharacterImage* c) {
    if (c)
        if (eyeLineAnimation* blink = c->_eyeLineAniamtion.Get()) blink->ShowAnim();
}

}  // namespace

// Can still be null when neither the field nor the single model is set, so callers check the
// result before using it.
SpriteManager* GameManager::Model() const {
    SpriteManager* m = _spriteManager.Get();
    return m ? m : SpriteManager::_incetance;
}

void GameManager::OnCreated() {
    engine::World& world = engine::World::Current();
    // Multi-touch means nothing to a mouse; the desktop has one pointer, and
    // the flag only says what the game would ask of a phone.
    world.multiTouchEnabled = true;
    world.vSyncCount = 0;
    world.targetFrameRate = 45;
    world.screenNeverSleeps = true;
    UIManager* screens = _uiManager.Get() ? _uiManager.Get() : UIManager::_uiManager;
    if (screens) screens->SetTopUI();
}

// Two independent jobs: answer a press that began this frame, then move the blink clock on and
// blink when an interval has passed.
void GameManager::OnUpdate() {
    if (engine::Input::PointerWentDown()) {
        engine::Vec2 p = engine::Input::PointerPosition();
        pos = {p.x, p.y, 0};
        // The pointer comes in screen pixels; the cursor goes where it is seen.
        engine::Vec2 at = engine::World::Current().ScreenToWorld(p);
        if (ObjectPool* pool = _poolBaseCursur.Get()) pool->ObjectMake({at.x, at.y, 0}, false);
    }

    // The blinks keep time from when the player first sees the scene: while
    // the screen still shows the one before (its pictures arriving), they wait.
    if (!engine::World::Current().ScreenHeld()) fCurrentTime_EyeAnim += engine::Time::deltaTime();
    SpriteManager* model = Model();
    // With kBlinkInterval at 4, a clock reading 4.1 against a last time of 0 blinks now, and the
    // next blink waits for 8.1 or later. Without a model the last time stays put, so an overdue
    // blink comes as soon as a model is there.
    if (!model || fCurrentTime_EyeAnim - fLastTime_EyeAnim < kBlinkInterval) return;
    // Set to the present time rather than moved on by one interval, so a very long frame gives one
    // blink and not a burst to catch up.
    fLastTime_EyeAnim = fCurrentTime_EyeAnim;
    switch (model->e_GameScene) {
        case SpriteManager::NORMAL:
            Blink(model->_mainCharacterImage.Get());
            break;
        case SpriteManager::STUDIO_BASIC:
            SetEyeAnimation_StudioBasic();
            break;
        case SpriteManager::STUDIO_SPECIAL:
            SetEyeAnimation_StudioSpecial();
            break;
    }
}

void GameManager::SetEyeAnimation_StudioBasic() {
    // A snapshot: a blink never adds or removes characters, but the list is class-wide.
    blinking_ = SpriteManager::lst_CurrentCharacter_StudioBasic;
    for (auto& ref : blinking_) Blink(ref.Get());
}

// Unlike the basic studio there is no class-wide list here: the characters belong to the frame,
// and the frame is found from the number of the last tapped place.
void GameManager::SetEyeAnimation_StudioSpecial() {
    int place = UIFrameManager::m_iCurrentFrameCharIndex;
    // The hundreds of the place number choose the frame: 150 gives kind 1, 250 gives 2, 350 gives
    // 3. From 400 up the result is 0, which stands for no frame and ends the method. RestartBlinks
    // uses the same split, so the two must change together.
    size_t kind = place < 200 ? 1 : place < 300 ? 2 : place < 400 ? 3 : 0;
    if (kind == 0) return;
    SpriteManager* model = Model();
    UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr;
    UIFrameInfo* frame = frames ? frames->_uiFrameInfo[kind].Get() : nullptr;
    if (!frame) return;
    for (auto& placed : frame->g_CurrentCharacter)
        if (engine::Object* o = placed.Get()) Blink(o->GetComponent<CharacterImage>());
}

// ---- decoration loops ----

void GameManager::PlayDecoAnimation() {
    // The old loop has to stop before its handle is overwritten; otherwise two loops would drive
    // the same decorations and the first could no longer be stopped.
    StopRoutine(cou_01);
    cou_01 = StartRoutine(_playAnimation());
}

void GameManager::StopDecoAnimation() {
    StopRoutine(cou_01);
    // Clearing the handle leaves nothing for a later Play or Stop to act on but a loop started
    // since.
    cou_01 = {};
}

void GameManager::PlayDecoAnimation_UPDOWN() {
    StopRoutine(cou_02);
    cou_02 = StartRoutine(_playAnimation_UPDOWN());
}

void GameManager::StopDecoAnimation_UPDOWN() {
    StopRoutine(cou_02);
    cou_02 = {};
}

// Handles the decorations of type 2, which step through catalogue frames. Each round starts one
// _decoAnim per such decoration and then sleeps while those run; it never ends by itself and
// relies on StopRoutine.
engine::Routine GameManager::_playAnimation() {
    const float delay = kDecoFrameDelay;
    float cycle = 0;
    // A snapshot of the list each round, into the same storage every time.
    std::vector<engine::Ref<DecoObject>> decorations;
    for (;;) {
        decorations = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        SpriteManager* model = SpriteManager::_incetance;
        for (size_t i = 0; i < decorations.size(); ++i) {
            DecoObject* deco = decorations[i].Get();
            if (!deco || deco->iDecoType != 2 || !model) continue;
            // The index is signed and is cast to size_t just below, so a negative one must be
            // turned away here or it would become a huge position.
            if (deco->iDecoIndex < 0 || deco->iDecoIndex >= static_cast<int>(model->c_HaveBackDeco.size()))
                continue;
            const auto& frames =
                model->c_HaveBackDeco[static_cast<size_t>(deco->iDecoIndex)].sprite_HaveBackDeco;
            // The list position is passed, not the decoration, so the started routine finds its
            // target afresh at each frame.
            StartRoutine(_decoAnim(static_cast<size_t>(deco->iDecoIndex), i, delay));
            cycle = delay * static_cast<float>(frames.size());
        }
        // With nothing to animate the wait is 0: the loop looks again next frame.
        co_await engine::Wait(cycle);
    }
}

// Shows one pass through the frames of a catalogue entry, one every delay seconds, then ends. Five
// frames at 0.22 s appear at 0, 0.22, 0.44, 0.66 and 0.88 s, and the routine finishes at 1.1 s.
engine::Routine GameManager::_decoAnim(size_t decoIndex, size_t i, float delay) {
    if (SpriteManager::lst_CurrentBackDeco_StudioBasic.empty()) co_return;
    // The frames are looked up in the catalogue at each step rather than
    // copied: a copy for every decoration every round allocated a frame.
    for (size_t f = 0;; ++f) {
        const SpriteManager* model = SpriteManager::_incetance;
        // Checked on each pass because the model or its catalogue may have changed during the
        // wait. For the same reason the references taken below are not used again after the
        // co_await.
        if (!model || decoIndex >= model->c_HaveBackDeco.size()) co_return;
        const auto& frames = model->c_HaveBackDeco[decoIndex].sprite_HaveBackDeco;
        if (f >= frames.size()) co_return;
        // Whatever decoration now holds position i is the one animated.
        const auto& list = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        // An empty position skips the drawing but not the wait, so the frame count keeps time even
        // if the decoration is gone for a while.
        if (!list.empty() && i < list.size())
            if (DecoObject* deco = list[i].Get())
                if (engine::Picture* image = deco->sprite_Image.Get()) {
                    // The sprite goes in before SetNativeSize, so the size is taken from the new
                    // frame and not the previous one.
                    image->sprite = frames[f];
                    image->SetNativeSize();
                }
        co_await engine::Wait(delay);
    }
}

// The counterpart of _playAnimation for type 1, which bobs up and down instead of changing its
// picture.
engine::Routine GameManager::_playAnimation_UPDOWN() {
    const float delay = kDecoBobDelay;
    float cycle = 0;
    // A snapshot of the list each round, into the same storage every time.
    std::vector<engine::Ref<DecoObject>> decorations;
    for (;;) {
        decorations = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        for (size_t i = 0; i < decorations.size(); ++i) {
            DecoObject* deco = decorations[i].Get();
            if (!deco || deco->iDecoType != 1) continue;
            StartRoutine(_decoAnim_UPDOWN(deco->t_transform, deco->v3_originPos, i, delay));
            // Covers both halves of a bob: with a delay of 0.4 s a round lasts 0.8 s. The value is
            // the same for each decoration of this type, so it doesn't matter which one sets it.
            cycle = 2 * delay;
        }
        co_await engine::Wait(cycle);
    }
}

// One bob: home for the first half, kDecoBobDrop lower for the second. A home y of 10 goes to 7.5,
// and the next round's first step brings it back to 10. The ref and the position are taken by
// value because the routine runs on after the loop that started it has moved on.
engine::Routine GameManager::_decoAnim_UPDOWN(engine::Ref<engine::Object> t, engine::Vec3 home, size_t,
                                              float delay) {
    // Both positions are worked out from home and not from where the object is now, so repeated
    // bobs cannot add up to a drift.
    if (engine::Object* o = t.Get(); o && !SpriteManager::lst_CurrentBackDeco_StudioBasic.empty())
        o->localPosition = home;
    co_await engine::Wait(delay);
    // The object is looked up again, since it may have been destroyed during the wait; an emptied
    // board also leaves it where it is.
    if (engine::Object* o = t.Get(); o && !SpriteManager::lst_CurrentBackDeco_StudioBasic.empty())
        o->localPosition = {home.x, home.y - kDecoBobDrop, home.z};
    co_await engine::Wait(delay);
}

// ---- capture and share ----

namespace {

void Show(const engine::Ref<engine::Object>& ref, bool shown) {
    if (engine::Object* o = ref.Get()) o->SetActive(shown);
}

// A notice's text with its "{0}" filled in.
std::string Filled(std::string pattern, const std::string& value) {
    // Replaces the first "{0}" only; a pattern without one comes back unchanged, so an empty row
    // stays empty.
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// A picture being drawn away from the main thread; a routine waits on it frame by frame.
struct PendingPicture {
    bool done = false;
    engine::CaptureImage image;
};

// The callback shares ownership of the pending picture, so it still has somewhere valid to write
// if the waiting routine has ended before the picture arrives.
std::function<void(engine::CaptureImage)> Fill(const std::shared_ptr<PendingPicture>& pending) {
    return [pending](engine::CaptureImage image) {
        pending->image = std::move(image);
        // Raised last: the waiting routine takes the image as soon as it sees this flag.
        pending->done = true;
    };
}

void RestartBlink(CharacterImage* c) {
    if (!c) return;
    if (eyeLineAnimation* blink = c->_eyeLineAniamtion.Get()) {
        // Off first and on second, so the blink always ends up enabled, whatever state it was in.
        blink->SetEnabled(false);
        blink->SetEnabled(true);
    }
}

}  // namespace

void GameManager::OnEnabled() {
    // Left again when this goes inactive or away, so the raw pointer never dangles.
    ScreenCapture::Current().Subscribe(
        this, [this](const std::string& m) { OnSuccess(m); }, [this](const std::string& e) { OnError(e); });
    // OnDisabled doesn't take this notice back, so it holds a ref instead of the raw pointer and
    // does nothing once the manager is gone.
    ShareSheet::SetNotice([self = engine::Ref<GameManager>(this)](const ShareSheet::Ready& ready) {
        GameManager* g = self.Get();
        if (!g) return;
        std::string text = Filled(Cs_Localization_UITEXT::GetGameText(Cs_Localization_UITEXT::kShareReadyRow),
                                  ready.filePath);
        // Each row is filled before the two are joined, so a "{0}" inside the file path is not
        // mistaken for the place of the share text.
        if (ready.textOnClipboard)
            text += "\n" +
                    Filled(Cs_Localization_UITEXT::GetGameText(Cs_Localization_UITEXT::kShareTextCopiedRow),
                           ready.text);
        g->ShowNotice(text);
    });
}

void GameManager::OnDisabled() {
    ScreenCapture::Current().Unsubscribe(this);
}

void GameManager::OnDestroyed() {
    ScreenCapture::Current().Unsubscribe(this);
}

void GameManager::CaptureSize(int screenWidth, int screenHeight, int& width, int& height) {
    // A side below 1 counts as 1, so the result is at least 2x2 and the divisions below never meet
    // a zero.
    width = 2 * std::max(screenWidth, 1);
    height = 2 * std::max(screenHeight, 1);
    const int limit = engine::Renderer::kMaxCaptureSide;
    if (width <= limit && height <= limit) return;
    // The smaller ratio is used for both sides, which keeps the proportions apart from rounding
    // down. If the limit were 4096, a 4096x1024 screen would ask for 8192x2048, get a scale of 0.5
    // and be captured at 4096x1024.
    const double scale = std::min(static_cast<double>(limit) / width, static_cast<double>(limit) / height);
    const int w = std::max(1, static_cast<int>(width * scale));
    const int h = std::max(1, static_cast<int>(height * scale));
    engine::Log::Warning("A capture of " + std::to_string(width) + "x" + std::to_string(height) +
                         " is larger than the renderer can make; captured at " + std::to_string(w) + "x" +
                         std::to_string(h));
    width = w;
    height = h;
}

std::string GameManager::ShareText(const std::string& languageName) {
    // The comparison is exact: any name other than "Korean", the empty one included, gets the
    // single tag.
    return languageName == "Korean" ? "#velumi #벨루미" : "#velumi";
}

// Covers the two studio scenes; in the normal scene nothing is restarted.
void GameManager::RestartBlinks() {
    SpriteManager* model = Model();
    if (!model) return;
    if (model->e_GameScene == SpriteManager::STUDIO_SPECIAL) {
        int place = UIFrameManager::m_iCurrentFrameCharIndex;
        size_t kind = place < 200 ? 1 : place < 300 ? 2 : place < 400 ? 3 : 0;
        UIFrameManager* frames = model->_uiFrameManager.Get();
        UIFrameInfo* frame = kind && frames ? frames->_uiFrameInfo[kind].Get() : nullptr;
        if (!frame) return;
        for (auto& placed : frame->g_CurrentCharacter)
            if (engine::Object* o = placed.Get()) RestartBlink(o->GetComponent<CharacterImage>());
    } else if (model->e_GameScene == SpriteManager::STUDIO_BASIC) {
        auto characters = SpriteManager::lst_CurrentCharacter_StudioBasic;
        for (auto& ref : characters) RestartBlink(ref.Get());
    }
}

void GameManager::ShowCaptureControls(bool shown) {
    UIManager* screens = _uiManager.Get() ? _uiManager.Get() : UIManager::_uiManager;
    if (!screens) return;
    Show(screens->g_Panel_BottomCameraScene, shown);
    Show(screens->g_uiStudioCamera, shown);
    Show(screens->g_TouchCursur, shown);
}

// Clears the view before a picture: the touch cursors and the camera controls are hidden, and the
// blinks restarted. EndCaptureUI or the failure paths bring the controls back.
void GameManager::StartCaptureUI() {
    if (ObjectPool* pool = _poolBaseCursur.Get())
        for (auto& cursor : pool->g_Object) Show(cursor, false);
    RestartBlinks();
    ShowCaptureControls(false);
}

void GameManager::EndCaptureUI() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_CameraShutter();
    // Switched off and on again because the fade may still be active from the last capture, and
    // activating an active object would not start it anew.
    Show(g_CameraShutterFade, false);
    Show(g_CameraShutterFade, true);
    ShowCaptureControls(true);
    bCapturing = false;
}

// The technical reason goes to the log only; the player's notice names just the place.
void GameManager::CaptureFailed(const std::string& where, const std::string& reason) {
    engine::Log::Error("The picture could not be saved in " + where + ": " + reason);
    ShowNotice(
        Filled(Cs_Localization_UITEXT::GetGameText(Cs_Localization_UITEXT::kCaptureNotSavedRow), where));
}

// Captures through ScreenCapture, whose answer comes back to OnSuccess or OnError by the
// subscription made in OnEnabled. Those two lower bCapturing again, so a second press before the
// answer is refused.
void GameManager::SetCamera() {
    if (bCapturing) {
        engine::Log::Warning("A capture is already being taken");
        return;
    }
    bCapturing = true;
    StartCaptureUI();
    int w = 0, h = 0;
    CaptureSize(engine::World::Current().ScreenWidth(), engine::World::Current().ScreenHeight(), w, h);
    // This image never holds pixels; it lets CarryRecipe build the text list, which is then handed
    // over ahead of the capture request.
    engine::CaptureImage carrier;
    CarryRecipe(carrier, RecipeManager::CurrentText());
    ScreenCapture::Current().SetPictureTexts(std::move(carrier.texts));
    ScreenCapture::Current().CaptureAndSaveToAlbum(w, h, engine::Camera::Main(),
                                                   ScreenCapture::ImageType::JPG);
}

void GameManager::OnSuccess(const std::string& msg) {
    engine::Log::Info("Success : " + msg);
    EndCaptureUI();
}

// The controls come back without the shutter sound or the fade, as no picture was made.
void GameManager::OnError(const std::string& error) {
    engine::Log::Error("Error : " + error);
    ShowCaptureControls(true);
    bCapturing = false;
}

void GameManager::SetCaptureByCamera() {
    if (bCapturing) {
        engine::Log::Warning("A capture is already being taken");
        return;
    }
    // Raised here and not inside the routine, which first waits for the end of the frame; a second
    // press within that frame would otherwise start another capture.
    bCapturing = true;
    StartRoutine(CaptureByCamera());
}

engine::Routine GameManager::CaptureByCamera() {
    co_await engine::EndOfFrame();
    StartCaptureUI();
    int w = 0, h = 0;
    CaptureSize(engine::World::Current().ScreenWidth(), engine::World::Current().ScreenHeight(), w, h);
    // The snapshot is taken now; the picture is drawn off the main thread while frames go on.
    engine::CaptureImage image;
    // What the picture shows, taken with the snapshot.
    const std::string recipe = RecipeManager::CurrentText();
    if (const engine::Camera* camera = engine::Camera::Main()) {
        auto pending = std::make_shared<PendingPicture>();
        engine::Capture::RenderCameraAsync(*camera, w, h, Fill(pending));
        while (!pending->done) co_await engine::NextFrame();
        image = std::move(pending->image);
    }
    // Reached with an empty image both when there is no main camera and when the render gave
    // nothing. The flag and the controls must be restored on this path too, or no further capture
    // could start.
    if (image.Empty()) {
        engine::Log::Error("The camera could not be captured");
        co_await engine::Wait(kCaptureEndDelay);
        ShowCaptureControls(true);
        bCapturing = false;
        co_return;
    }
    CarryRecipe(image, recipe);
    switch (m_ePlatform) {
        case RuntimePlatform::Phone: {
            PhotoGallery& gallery = PhotoGallery::Current();
            if (gallery.CheckPermission(PhotoGallery::Permission::Write, PhotoGallery::Media::Image) == 0 &&
                gallery.CanOpenSettings())
                gallery.OpenSettings();
            gallery.SaveImageToGallery(image, "Velumi", "Screenshot_{0}.png");
            break;
        }
        case RuntimePlatform::Desktop: {
            const std::string dir = engine::Files::PicturesDir();
            // The result arrives through a callback, perhaps after this object is gone: a failure
            // is then only logged, while a living manager also shows the notice. The folder is
            // copied into the callback for that message.
            DesktopPhotoGallery::SaveInto(
                std::move(image), dir, "Screenshot_{0}.png",
                [self = engine::Ref<GameManager>(this), dir](const engine::PngEncoder::Written& w) {
                    if (w.ok) {
                        engine::Log::Info("Image saved to: " + w.text);
                    } else if (GameManager* g = self.Get()) {
                        g->CaptureFailed(dir, w.text);
                    } else {
                        engine::Log::Error("The picture could not be saved in " + dir + ": " + w.text);
                    }
                });
            break;
        }
        case RuntimePlatform::Other:
            break;
    }
    // Lets go of what is left of the image now; as a local of the routine it would otherwise stay
    // in memory through the wait.
    image = {};
    co_await engine::Wait(kCaptureEndDelay);
    // Runs after a fixed short delay, also when the platform branch saved nothing; the desktop's
    // write result is reported separately by its callback.
    EndCaptureUI();
}

void GameManager::SetShared() {
    RestartBlinks();
    StartRoutine(TakeSSAndShare());
}

// Makes a picture, writes it as a PNG into the cache folder and opens the share sheet once the
// file is there. An empty picture, a folder that can't be made or a failed write ends it before
// sharing.
engine::Routine GameManager::TakeSSAndShare() {
    co_await engine::EndOfFrame();
    int w = 0, h = 0;
    CaptureSize(engine::World::Current().ScreenWidth(), engine::World::Current().ScreenHeight(), w, h);
    auto pending = std::make_shared<PendingPicture>();
    // Read before the wait below, so edits made while the picture is being drawn don't end up in a
    // recipe that no longer matches it.
    const std::string recipe = RecipeManager::CurrentText();
    ScreenCapture::Current().GetScreenshotAsync(w, h, engine::Camera::Main(), ScreenCapture::ImageType::JPG,
                                                Fill(pending));
    while (!pending->done) co_await engine::NextFrame();
    engine::CaptureImage image = std::move(pending->image);
    const std::string dir = engine::Files::CacheDir();
    if (image.Empty()) {
        engine::Log::Error("The camera could not be captured for sharing");
        co_return;
    }
    CarryRecipe(image, recipe);
    if (!engine::Files::EnsureDir(dir)) {
        CaptureFailed(dir, "the folder could not be made");
        co_return;
    }
    const std::string path = engine::Files::PathIn(dir, "shared img.png");
    const std::string text = ShareText(UserInfo::m_szUserLanguage);
    // Sharing waits for the encoder's answer because the sheet is given a path, and the file must
    // be complete by then. The share goes ahead even if the manager has gone; only the failure
    // notice needs it.
    engine::PngEncoder::EncodeAsync(std::move(image), path,
                                    [self = engine::Ref<GameManager>(this), path, dir, text](bool ok) {
                                        GameManager* g = self.Get();
                                        if (!ok) {
                                            if (g) g->CaptureFailed(dir, "the file could not be written");
                                            return;
                                        }
                                        ShareSheet::Current().Share(path, text);
                                    });
}

void GameManager::CarryRecipe(engine::CaptureImage& image, const std::string& recipe) {
    // So that dropping the picture onto the game brings back what it shows.
    if (!recipe.empty()) image.texts.push_back({Recipe::kKeyword, recipe});
}

// Replaces the text of a notice already on screen. Without a notice object nothing is shown and no
// timer starts.
void GameManager::ShowNotice(const std::string& text) {
    engine::Object* notice = g_CaptureNotice.Get();
    if (!notice) return;
    if (auto* label = notice->GetComponentInChildren<engine::TextLabel>(true)) label->text = text;
    notice->SetActive(true);
    // The raised number identifies this notice to its own timer. With a second notice 2 s after
    // the first, the first timer ends at 3 s, finds 2 instead of 1 and leaves it; the second hides
    // it at 5 s.
    StartRoutine(_hideNotice(++noticeShown_));
}

engine::Routine GameManager::_hideNotice(uint64_t shownAt) {
    co_await engine::Wait(kNoticeTime);
    // A later notice keeps its own full time.
    if (shownAt == noticeShown_) Show(g_CaptureNotice, false);
}
