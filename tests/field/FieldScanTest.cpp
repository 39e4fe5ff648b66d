// The neighbour lists and cells kept from scan to scan must be the ones a scan of everything
// gives, whatever happens to the field in between: shots that land, pops, drops, balls that
// wobble or are removed, a field that scrolls or turns.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "GameWorld.h"
#include "field/FieldScan.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "shot/bouncer.h"

namespace bs::test {

namespace {

/// A hanging level of `rows` rows in five colours with holes, from `seed`.
void writeRandomLevel(const std::filesystem::path& dir, int number, unsigned seed, int rows) {
    std::mt19937 g(seed);
    std::ofstream out(dir / (std::to_string(number) + ".txt"));
    out << "MODE 0\nSIZE 11/70\nLIMIT 0/50\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int r = 0; r < 70; ++r) {
        for (int c = 0; c < 11; ++c) {
            int code = r < rows && g() % 5 != 0 ? 1 + static_cast<int>(g() % 5) : 0;
            out << (c ? " " : "") << code;
        }
        out << "\n";
    }
}

Scene& scene() { return Engine::get().scene(); }

/// Every ball's neighbour list, by object.
std::map<const GameObject*, std::vector<const GameObject*>> nearLists() {
    std::map<const GameObject*, std::vector<const GameObject*>> out;
    for (GameObject* o : scene().objectsOnLayer(9))
        if (auto* b = o->getComponent<ball>()) {
            auto& l = out[o];
            for (auto& r : b->nearBalls)
                l.push_back(r.get());
            l.push_back(reinterpret_cast<const GameObject*>(static_cast<intptr_t>(b->countNEarBalls)));
        }
    return out;
}

/// What a cell scan leaves: each cell's ball, each ball's cell, drawing order and row offset.
struct CellState {
    std::map<const GameObject*, const GameObject*> busy, mesh;
    std::map<const GameObject*, std::pair<int, float>> look;
    bool operator==(const CellState&) const = default;
};

/// Forgets every cell's ball and every ball's cell, so that a scan must give them again.
void forgetCells() {
    for (GameObject* c : scene().findGameObjectsWithTag("Mesh"))
        if (auto* g = c->getComponent<Grid>())
            g->busy.reset();
    for (auto& o : scene().objects())
        if (auto* b = o->getComponent<ball>()) {
            b->mesh.reset();
            if (auto* sr = o->getComponent<SpriteRenderer>())
                sr->sortingOrder = -1000;
            if (auto* bo = o->getComponent<bouncer>())
                bo->offset = -1000;
        }
}

CellState cellState() {
    CellState s;
    for (GameObject* c : scene().findGameObjectsWithTag("Mesh"))
        if (auto* g = c->getComponent<Grid>())
            s.busy[c] = g->Busy();
    for (auto& o : scene().objects())
        if (auto* b = o->getComponent<ball>()) {
            s.mesh[o.get()] = b->mesh.get();
            auto* sr = o->getComponent<SpriteRenderer>();
            auto* bo = o->getComponent<bouncer>();
            s.look[o.get()] = {sr ? sr->sortingOrder : 0, bo ? bo->offset : 0};
        }
    return s;
}

}  // namespace

class FieldScanMatchesFullScan : public GameWorld {
protected:
    /// Balls hanging in the field now.
    std::vector<GameObject*> fieldBalls() {
        std::vector<GameObject*> out;
        for (Transform* t : ms()->Balls->transform().children())
            if (t->gameObject().layer() == 9 && t->gameObject().getComponent<ball>())
                out.push_back(&t->gameObject());
        return out;
    }

    /// One random change of the field, of the kinds play makes.
    void change(std::mt19937& g) {
        auto balls = fieldBalls();
        auto pick = [&]() -> GameObject* { return balls.empty() ? nullptr : balls[g() % balls.size()]; };
        switch (g() % 9) {
            case 0: {  // a shot lands in an empty cell next to the field
                for (int tries = 0; tries < 50; ++tries) {
                    int row = static_cast<int>(g() % 14), col = static_cast<int>(g() % 11);
                    GameObject* cell = builder()->GetSquare(row, col);
                    if (!cell || cell->getComponent<Grid>()->Busy())
                        continue;
                    builder()->createBall(cell->transform().position(), static_cast<BallColor>(1 + g() % 5), false,
                                          row);
                    break;
                }
                break;
            }
            case 1:  // a group pops: the balls leave the layer and go out
                for (int i = 0; i < 3; ++i)
                    if (GameObject* o = pick()) {
                        o->setLayer(0);
                        o->getComponent<ball>()->Destroyed(true);
                    }
                break;
            case 2:  // cut-off balls drop
                for (int i = 0; i < 3; ++i)
                    if (GameObject* o = pick(); o && o->layer() == 9)
                        o->getComponent<ball>()->StartFall();
                break;
            case 3:  // balls are removed at the end of the frame
                if (GameObject* o = pick())
                    scene().destroy(o);
                break;
            case 4:  // balls wobble and some stay off their cells for now (a few, or dozens)
                for (int i = 0, n = g() % 2 ? 4 : 40; i < n; ++i)
                    if (GameObject* o = pick()) {
                        std::uniform_real_distribution<float> d(-0.2f, 0.2f);
                        o->transform().setLocalPosition(o->transform().localPosition() + Vector3{d(g), d(g), 0});
                    }
                break;
            case 5: {  // the field scrolls, or a round field turns
                Transform* root = ms()->fieldRoot();
                if (LevelData::mode == ModeGame::Rounded)
                    root->rotateZ(static_cast<float>(g() % 40) - 20.0f);
                else
                    root->setPosition(root->position() + Vector3{0, 0.58f * static_cast<float>(g() % 3), 0});
                break;
            }
            case 6:  // a ball pops where it is without leaving the layer, and drifts
                if (GameObject* o = pick()) {
                    o->getComponent<ball>()->Destroyed(true);
                    o->transform().setLocalPosition(o->transform().localPosition() + Vector3{0.3f, -0.2f, 0});
                }
                break;
            case 7:  // balls leave the layer for a while, and come back where they were
                if (!away.empty() && g() % 2) {
                    for (auto& r : away)
                        if (GameObject* o = r.get())
                            o->setLayer(9);
                    away.clear();
                } else if (GameObject* o = pick()) {
                    o->setLayer(0);
                    away.push_back(o->ref());
                }
                break;
            default:  // a ball hides for a while, and comes back
                if (GameObject* o = pick())
                    o->setActive(!o->activeSelf());
                break;
        }
        step(1 + static_cast<int>(g() % 3));
    }

    std::vector<Ref<GameObject>> away;

    /// Random changes, each followed by both scans, compared.
    void playAndCompare(unsigned seed) {
        std::mt19937 g(seed);
        away.clear();
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE("change " + std::to_string(round));
            change(g);
            ms()->connectNearBallsGlobal();
            auto kept = nearLists();
            FieldScan::connectNearBallsFull(scene());
            ASSERT_EQ(kept, nearLists());

            forgetCells();
            ms()->fieldScan.ballsForCells(scene(), ms()->fieldRoot());
            CellState keptCells = cellState();
            forgetCells();
            FieldScan::ballsForCellsFull(scene());
            ASSERT_TRUE(keptCells == cellState());
        }
    }
};

TEST_F(FieldScanMatchesFullScan, RandomHangingFields) {
    auto dir = std::filesystem::temp_directory_path() / "bloomshot-fieldscan";
    std::filesystem::create_directories(dir);
    TextResources::setLevelFolder(dir.string());
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        writeRandomLevel(dir, 1, seed, 8 + static_cast<int>(seed) * 6);
        Random::seed(seed);
        play(1);
        playAndCompare(seed);
        Engine::reset();
        Content::registerAll({});
    }
}

TEST_F(FieldScanMatchesFullScan, ShippedModesAndSpecials) {
    // Hanging levels with special balls, round fields that turn, animal levels.
    for (int level : {20, 22, 4, 10, 3, 21}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Random::seed(static_cast<uint64_t>(level));
        play(level);
        playAndCompare(static_cast<unsigned>(level));
        Engine::reset();
        Content::registerAll({});
    }
}


// Each level's scan added a watch to the one physics world and none was ever removed: 400
// levels in one process grew the peak memory by 5 MB. Watches end with their scene.
TEST_F(FieldScanMatchesFullScan, LevelAfterLevelKeepsNoWatchOfTheLevelsBefore) {
    auto peakKb = [] {
        std::ifstream in("/proc/self/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return 0L;
    };
    const int levels[] = {1, 2, 3, 4, 20, 22};
    size_t watchesAfterFirst = 0;
    long peakAfter20 = 0;
    for (int n = 1; n <= 200; ++n) {
        openLevel(levels[n % 6]);
        step(3);  // the first scans of the field
        auto* world = PhysicsWorld::of(scene());
        if (n == 1) watchesAfterFirst = world->watchCount();
        ASSERT_GT(watchesAfterFirst, 0u) << "the scan watches the field";
        ASSERT_EQ(world->watchCount(), watchesAfterFirst) << "level " << n;
        if (n == 20) peakAfter20 = peakKb();
    }
    // Sanitizer builds hold freed memory back on purpose; only plain builds can tell.
#if defined(__SANITIZE_ADDRESS__)
    const bool plainBuild = false;
#else
    const bool plainBuild = true;
#endif
    if (plainBuild) {
        EXPECT_LE(peakKb() - peakAfter20, 1024) << "peak memory in kB after 200 levels against after 20";
    }
}

}  // namespace bs::test
