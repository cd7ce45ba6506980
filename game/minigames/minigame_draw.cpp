// Drawing of the mini-game board: the background picture, the kind's cells,
// the frame, the key prompt and the completion banner.
#include <cmath>

#include "engine/render/device.h"
#include "engine/render/draw.h"
#include "engine/text/font.h"
#include "engine/text/text_table.h"
#include "engine/ui/menu_skin.h"
#include "game/minigames/match_pairs.h"
#include "game/minigames/minigame.h"
#include "game/minigames/minigame_settings.h"
#include "game/minigames/rotate_tiles.h"
#include "game/minigames/swap_pieces.h"
#include "game/minigames/unscramble_phrase.h"

namespace {

constexpr float kFrameDepth = 40.0f;

void SetWrapAddressing() {
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  g_Device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
}

// True until the board is solved; afterwards the cells are no longer drawn and the background
// shows the picture.
bool PlayRuns() { return g_MiniGameCompleteTimer < 0 && g_MiniGamePressKeyTimer < 0 && g_MiniGameFadeOut < 0; }

// The empty board while a tile kind is played, else the picture once.
void DrawBackground() {
  int kind = g_MiniGame.mg_type;
  bool tiles = PlayRuns() && (kind == RotateTiles || kind == SwapPieces);
  float repeat = tiles ? 4.0f : 1.0f;
  BindTexture(tiles ? g_BoardTileTexture : g_MiniGamePicture);
  SetBlendMode(Alpha);
  EnableState(AlphaBlend);
  // The tiled background uses texture coordinates up to 4, which repeat the tile 4 x 4 times only
  // with wrapping on.
  SetWrapAddressing();
  DrawSprite(CRectF(-256, 256, 256, -256), CRectF(0, 0, repeat, repeat), g_MiniGameTint, 0);
}

void DrawKind() {
  switch (g_MiniGame.mg_type) {
    case MatchPairs: DrawPairs(); break;
    case RotateTiles: DrawRotateTiles(); break;
    case SwapPieces: DrawSwapPieces(); break;
    case UnscramblePhrase: DrawPhrase(); break;
    default: break;
  }
}

void DrawKeyPrompt() {
  float t = g_MiniGamePressKeyTimer;
  if (t < 0) return;
  // Runs from 0 to 510 and is capped at 255, so the prompt fades in over about 785 ms, stays
  // opaque for half of each 3.1 second cycle, then fades out and in again.
  float alpha = 255 - 255 * cosf(0.002f * t);
  SetTextColorRgba(255, 255, 255, (int)fminf(alpha, 255));
  DrawTextCentered(0, -225, 12.5f, GetText(u"presskey"));
  // Puts the text colour back to opaque white, or the banner and later text would inherit the
  // faded alpha.
  SetTextColorRgba(255, 255, 255, 255);
}

// The banner grows in over a second, holds two and shrinks away in the last.
void DrawCompletionBanner() {
  float t = g_MiniGameCompleteTimer;
  if (t < 0) return;
  // The size factor is 0.71 at 500 ms, 1 from 1000 to 3000 ms, 0.29 at 3500 ms and 0 at 4000 ms,
  // when the timer is switched off.
  float b = t < 1000 ? sinf(kPi * t / 2000) : t < 3000 ? 1 : 1 - sinf(kPi * (t - 3000) / 2000);
  DrawTextCentered(0, 0, 20 * b, GetText(u"lcomplete"));
}

}  // namespace

void DrawMiniGame() {
  CMatrix4 world;
  world.Translate(0, -kBoardDrop, 0);
  SetWorldMatrix(&world);
  DisableState(AlphaTest);
  SetViewMatrix(&g_MiniGameView);
  DrawBackground();
  if (PlayRuns()) DrawKind();
  // The frame is 12 units larger than the 512 unit board, 6 on each side.
  DrawBoardFrame(0, 0, 524, 524);
  DrawKeyPrompt();
  DrawCompletionBanner();
  // The fade-out's scaling is taken out of the view again, so what is drawn after the board is not
  // shrunk with it; AdvanceFadeOut sets it anew on the next update.
  g_MiniGameView.SetIdentity();
  g_MiniGameView.Translate(0, 0, 150);
  SetViewMatrix(&g_MiniGameView);
  SetWorldMatrix(nullptr);
}

void DrawBoardQuad(const TextureEntry* texture, float x, float y, float angle, float w, float h) {
  SetBlendMode(Alpha);
  EnableState(AlphaBlend);
  BindTexture(texture);
  CVec3 right = g_ViewMatrix.GetColumn0(), up = g_ViewMatrix.GetColumn1();
  float s = SinDeg(angle), c = CosDeg(angle);
  // The two half axes stay at right angles: at 90 degrees, across becomes up * w and along becomes
  // -right * h, a counter-clockwise turn.
  CVec3 across = right * (c * w) + up * (s * w), along = up * (c * h) - right * (s * h);
  CVec3 centre(x, y, 0);
  DrawQuad(centre - across + along, centre + across + along, centre + across - along, centre - across - along,
           CVec2(0, 0), CVec2(1, 0), CVec2(1, 1), CVec2(0, 1), g_MiniGameTint);
}

// Here w and h are full sizes, unlike the half extents of DrawBoardQuad.
void DrawBoardFrame(float cx, float cy, float w, float h) {
  CVec3 tl(cx - w / 2, cy + h / 2, kFrameDepth), tr(cx + w / 2, cy + h / 2, kFrameDepth);
  CVec3 bl(cx - w / 2, cy - h / 2, kFrameDepth), br(cx + w / 2, cy - h / 2, kFrameDepth);
  BindTexture(g_MenuAtlasTexture);
  SetBlendMode(Alpha);
  EnableState(AlphaBlend);
  DrawAtlasFrame(tl, tr, bl, br, g_MiniGameTint, false);
  SetWrapAddressing();
}
