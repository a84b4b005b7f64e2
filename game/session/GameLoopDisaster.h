#pragma once
// The disasters' services of a running game: installed with the jobs' services, taken down
// with them.
class GameLoop;

void WireDisasters(GameLoop& loop, bool install);
