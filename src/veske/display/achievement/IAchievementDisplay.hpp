#pragma once

#include <memory>

namespace veske {

class IAchievement;

// A view of one achievement: setting the achievement binds the view to it and redraws it.
class IAchievementDisplay {
public:
    virtual ~IAchievementDisplay() = default;
    virtual void setAchievement(std::shared_ptr<IAchievement> achievement) = 0;
};

} // namespace veske
