// The options page opened in one frame longer than its opening slide (a
// loaded machine): its sliders still take the volumes first, so leaving the
// page saves the volumes the player had, not what the widget records held.
#include <gtest/gtest.h>

#include "engine/audio/sound.h"
#include "engine/ui/widgets.h"
#include "frontend/menu/menu.h"
#include "frontend/player/player_data.h"
#include "game/play/front_end_services.h"
#include "tests/frontend/menu_fixture.h"

namespace {

TEST_F(MenuScreenTest, OptionsOpenedInOneLongFrameKeepTheVolumes) {
  Open(u"main");
  for (MenuWidget& widget : g_MenuWidgets) widget.value = 5;  // what another page left
  g_SoundVolume = 77;
  g_MusicVolume = 33;
  OpenMenuPage(u"options");
  Frame(kMenuSlideMs + 100);
  Frame();
  EXPECT_FALSE(g_MenuOpening);
  EXPECT_EQ(g_SoundVolume, 77);
  EXPECT_EQ(g_MusicVolume, 33);
}

}  // namespace
