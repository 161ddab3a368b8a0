#include "game/screen/LevelScreen.hpp"
