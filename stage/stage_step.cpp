#include "stage/stage.h"

#include "assets/content_names.h"
#include "sound/sound.h"
#include "stage/board_grid.h"

#include <cmath>

namespace {

constexpr std::int32_t WinningPoints = 500;

// Every effect is played at the origin, without looping.
const Vector3 Origin(0.0f, 0.0f, 0.0f);

// Steps actor back and turns it clockwise at each obstacle it touches, in list
// order; later obstacles are tested against the position and direction the
// earlier bounces left. actorBox follows the actor.
void bounceOffAll(GameObject& actor, WorldBox& actorBox, const std::vector<WorldBox>& obstacles) {
    for (const WorldBox& obstacle : obstacles) {
        if (overlaps(actorBox, obstacle)) {
            actor.bounce();
            snapToHalfUnit(actor.position);
            actorBox = worldBoxOf(actor);
        }
    }
}

bool touchesAny(const WorldBox& actorBox, const std::vector<WorldBox>& others) {
    for (const WorldBox& other : others) {
        if (overlaps(actorBox, other)) {
            return true;
        }
    }
    return false;
}

template <typename List> void measure(const List& objects, std::vector<WorldBox>& boxes) {
    boxes.clear();
    for (const auto& object : objects) {
        boxes.push_back(worldBoxOf(*object));
    }
}

} // namespace

bool withinArrowWindow(float a, float b) {
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) <= ArrowWindow;
}

void Stage::measureFixedObjects() {
    measure(scenery, sceneryBoxes);
    measure(walls, wallBoxes);
    measure(boundaries, boundaryBoxes);
    measure(goals, goalBoxes);
}

StepResult Stage::runningTick(Vector3*& focus) {
    spinBonuses();
    moveActors();
    return step(focus);
}

void Stage::spinBonuses() {
    for (const auto& bonus : bonuses) {
        bonus->update();
    }
}

void Stage::moveActors() {
    for (const auto& bunny : bunnies) {
        bunny->update();
    }
    for (const auto& enemy : enemies) {
        enemy->update();
    }
}

void Stage::turnAtArrows(GameObject& actor) {
    for (const auto& [key, arrow] : arrows) {
        // The centre window is the cheaper test, so it comes first.
        if (withinArrowWindow(actor.position.x, arrow->position.x) &&
            withinArrowWindow(actor.position.z, arrow->position.z) &&
            arrow->arrowDirection != NONE && actor.intersects(*arrow)) {
            // The actor turns where it is; it is not moved onto the centre.
            actor.setDirection(arrow->arrowDirection);
        }
    }
}

void Stage::collectBonuses(GameObject& bunny) {
    const WorldBox bunnyBox = worldBoxOf(bunny);
    std::size_t k = 0;
    while (k < bonuses.size()) {
        // Bonuses spin, so they are measured as they stand now.
        if (overlaps(bunnyBox, worldBoxOf(*bonuses[k]))) {
            playSound(ContentNames::BonusSound, false, Origin);
            score += bonuses[k]->value;
            retire(bonuses, k);
            // Every bonus the bunny touches is collected in the same tick.
            k = 0;
        } else {
            ++k;
        }
    }
}

template <typename T> void Stage::retire(std::vector<std::unique_ptr<T>>& list, std::size_t index) {
    retired.push_back(std::move(list[index]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

StepResult Stage::step(Vector3*& focus) {
    if (sceneryBoxes.size() != scenery.size() || wallBoxes.size() != walls.size() ||
        boundaryBoxes.size() != boundaries.size() || goalBoxes.size() != goals.size()) {
        measureFixedObjects();
    }

    // All bunnies come before any enemy: a bunny that reaches home in the
    // same tick as an enemy reaches it wins.
    bunnyBoxes.clear();
    std::size_t b = 0;
    while (b < bunnies.size()) {
        CelShadedObject& bunny = *bunnies[b];
        turnAtArrows(bunny);
        collectBonuses(bunny);
        WorldBox box = worldBoxOf(bunny);
        bounceOffAll(bunny, box, boundaryBoxes);
        bounceOffAll(bunny, box, wallBoxes);
        if (!touchesAny(box, goalBoxes)) {
            bunnyBoxes.push_back(box);
            ++b;
            continue;
        }
        playSound(ContentNames::HomeSound, false, Origin);
        const bool last = bunnies.size() == 1;
        retire(bunnies, b);
        if (last) {
            focus = &bunny.position;
            score += WinningPoints;
            return StepResult::Won;
        }
        // The bunny that followed now stands at index b.
    }

    for (const auto& enemy : enemies) {
        turnAtArrows(*enemy);
        WorldBox box = worldBoxOf(*enemy);
        bounceOffAll(*enemy, box, sceneryBoxes);
        for (std::size_t k = 0; k < bunnies.size(); ++k) {
            if (overlaps(box, bunnyBoxes[k])) {
                bunnies[k]->useAltMesh();
                playSound(ContentNames::CaughtSound, false, Origin);
                focus = &enemy->position;
                return StepResult::Lost;
            }
        }
        if (touchesAny(box, goalBoxes)) {
            playSound(ContentNames::GameOverSound, false, Origin);
            focus = &enemy->position;
            return StepResult::Lost;
        }
    }
    return StepResult::Continue;
}
