#pragma once
/// The goal panel's picture of a hanging level: the level's own top rows as they hang now,
/// in their own colours, with the target balls marked by their stars. Built each time the
/// panel shows, on the panel's mode picture (its child "ModeImage", else its first child);
/// other modes keep their picture.
#include "platform/core/Component.h"

namespace bs {

class GoalPreview : public Behaviour<GoalPreview> {
public:
    /// Rows of the field shown.
    static constexpr int kRows = 8;

    void onEnable() override;
    /// Number of balls and of marked targets in the picture now.
    int balls() const { return m_balls; }
    int targets() const { return m_targets; }

private:
    int m_balls = 0, m_targets = 0;
};

}  // namespace bs
