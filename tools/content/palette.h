#pragma once

// The one palette every picture is drawn from: a sunny cartoon garden.
struct Colour {
    double r, g, b;
};

namespace palette {
constexpr Colour sky{0.56, 0.83, 0.98};
constexpr Colour skyLight{0.85, 0.95, 1.0};
constexpr Colour grass{0.45, 0.78, 0.30};
constexpr Colour grassLight{0.62, 0.88, 0.40};
constexpr Colour grassDark{0.30, 0.62, 0.22};
constexpr Colour hedge{0.18, 0.48, 0.20};
constexpr Colour soil{0.55, 0.38, 0.22};
constexpr Colour soilDark{0.36, 0.24, 0.13};
constexpr Colour wood{0.74, 0.52, 0.30};
constexpr Colour woodDark{0.50, 0.33, 0.18};
constexpr Colour cream{1.0, 0.97, 0.86};
constexpr Colour ink{0.20, 0.13, 0.08};
constexpr Colour white{1.0, 1.0, 1.0};
constexpr Colour carrot{1.0, 0.55, 0.12};
constexpr Colour sun{1.0, 0.85, 0.25};
constexpr Colour berry{0.90, 0.18, 0.25};
constexpr Colour pink{1.0, 0.70, 0.78};
constexpr Colour bunnyFur{0.96, 0.94, 0.90};
// The enemies as the board shows them: the beetle's Obsidian shell lit from
// above reads slate with a pale sheen on near-black legs, the hedgehog's Brown
// a warm brown with darker spines. Each carries its facing mark in shade, the
// darkest its material shows.
constexpr Colour beetleShell{0.56, 0.55, 0.66};
constexpr Colour beetleSheen{0.70, 0.69, 0.80};
constexpr Colour beetleHead{0.36, 0.35, 0.44};
constexpr Colour beetleLegs{0.12, 0.11, 0.16};
constexpr Colour beetleMark{0.06, 0.05, 0.07};
constexpr Colour hedgehogBack{0.52, 0.32, 0.10};
constexpr Colour hedgehogSpines{0.26, 0.14, 0.03};
constexpr Colour hedgehogFace{0.72, 0.52, 0.30};
constexpr Colour hedgehogMark{0.10, 0.10, 0.10};
// The bunny's White in shade, as its facing mark shows.
constexpr Colour bunnyMark{0.48, 0.48, 0.48};
constexpr Colour buttonGreen{0.42, 0.75, 0.28};
constexpr Colour buttonOrange{1.0, 0.62, 0.20};
constexpr Colour buttonBlue{0.35, 0.62, 0.92};
constexpr Colour buttonRed{0.90, 0.35, 0.30};
constexpr Colour highlight{1.0, 0.93, 0.30};
// The solid plate behind the game's buttons on the control panel.
constexpr Colour panelPlate{0.13, 0.26, 0.12};
} // namespace palette
