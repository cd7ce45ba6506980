// The game-play screen's own content: the texts of its announcements, the
// head-up display's labels and tips, and the pictures of the bar, its empty
// hint meter and its spent clock.
#pragma once

void GeneratePlayLoopContent();
