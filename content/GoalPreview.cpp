/*
 * Draws a small picture of the level's field on a card, using the balls that are already in the
 * builder's cells. Each time the card is enabled, the old picture is dropped and, in Vertical mode
 * only, the first kRows rows are copied as UI images. It only reads the field, so the cells must
 * be filled beforehand.
 */
#include "content/GoalPreview.h"

#include <string>
#include <vector>

#include "field/Grid.h"
#include "field/LevelData.h"
#include "field/ObjectNames.h"
#include "field/creatorBall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "shot/ball.h"

namespace bs {

namespace {
constexpr const char* kHolder = "Preview";
}  // namespace

void GoalPreview::onEnable() {
    m_balls = m_targets = 0;
    // The counts are already zero here, and the fallback to child 0 below needs at least one
    // child.
    if (transform().childCount() == 0)
        return;
    Transform* modeImage = transform().find(ObjectNames::ModeImage);
    GameObject& picture = (modeImage ? *modeImage : *transform().child(0)).gameObject();
    Scene& s = Scene::current();
    // Removed before the mode check, so a card enabled again in another mode doesn't keep a stale
    // picture.
    if (Transform* old = picture.transform().find(kHolder))
        s.destroy(&old->gameObject());
    creatorBall* cb = creatorBall::Instance.get();
    if (LevelData::mode != ModeGame::Vertical || !cb || cb->squares.empty())
        return;

    // On the card: 11 columns below its ceiling, odd rows half a ball to the right.
    const Vector2 box = UIRect::sizeOf(picture);
    // Sizes scale with the card: at width 100, d is 7.6 and centres run from -38 to 41.8 on odd
    // rows with 11 columns.
    const float d = box.x * 0.076f;
    const float left = -box.x * 0.5f + box.x * 0.12f;
    const float top = box.y * 0.5f - box.y * 0.2f;
    GameObject* holder = s.create(kHolder, &picture);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < creatorBall::columns; ++col) {
            GameObject* cell = cb->GetSquare(row, col);
            Grid* g = cell ? cell->getComponent<Grid>() : nullptr;
            GameObject* b = g ? g->Busy() : nullptr;
            auto* sr = b ? b->getComponent<SpriteRenderer>() : nullptr;
            // A skipped cell leaves a gap, since positions come from row and column.
            if (!sr || sr->sprite.empty())
                continue;
            const Vector2 at{left + d * (static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f)), top - d * 0.87f * row};
            GameObject* pic = s.create("Ball", holder);
            pic->transform().setLocalPosition({at.x, at.y, 0});
            UIRect::of(*pic).size = {d, d};
            auto* img = pic->addComponent<UIImage>();
            img->sprite = sr->sprite;
            img->raycastTarget = false;
            ++m_balls;
            auto* bl = b->getComponent<ball>();
            if (!bl || !bl->isTarget)
                continue;
            // Child of the ball's image, so the offset is from that ball's centre.
            GameObject* mark = s.create("Star", pic);
            mark->transform().setLocalPosition({d * 0.28f, d * 0.28f, 0});
            UIRect::of(*mark).size = {d * 0.6f, d * 0.6f};
            auto* star = mark->addComponent<UIImage>();
            star->sprite = "target_star";
            star->raycastTarget = false;
            ++m_targets;
        }
}

}  // namespace bs
