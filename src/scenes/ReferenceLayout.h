#pragma once

// The size every scene is laid out at (y up, origin at the centre); a window
// or a capture shows it scaled to fit.
constexpr int kLayoutWidth = 720;
constexpr int kLayoutHeight = 1280;
