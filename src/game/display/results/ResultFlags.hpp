#pragma once

#include "platform/display/Image.hpp"

#include <string>

namespace rinkmash {

// Shared by the results displays: the flag texture of a country id, the neutral flag for "", an
// unknown id or the placeholder country; and a flag image sized to a row of digits.
std::string resultFlagTextureName(const std::string& teamID);
void fitFlagToHeight(platform::Image& flag, double height);

} // namespace rinkmash
