#include "tests/hud/fixture_registry.h"

#include "assets/asset_registry.h"

#include <gtest/gtest.h>

#include <fstream>

const std::vector<std::string>& hudTextureNames() {
    static const std::vector<std::string> names = {
        "button_stage_select",
        "button_how_to_play",
        "button_quit",
        "banner_title",
        "banner_stage_select",
        "button_cancel",
        "button_stage_select_right",
        "button_stage_select_left",
        "button_play_stage",
        "stage_sel_bg",
        "stgsel_hedge_clippers",
        "stgsel_rabbit_rumble",
        "stgsel_garden_gauntlet",
        "stgsel_elite_escape",
        "stgsel_polluted_path",
        "stgsel_forest_frolic",
        "banner_how_to_play",
        "button_next",
        "button_prev",
        "howto_1",
        "howto_2",
        "howto_3",
        "button_go",
        "button_reset",
        "button_menu",
        "arrow_left",
        "arrow_right",
        "arrow_up",
        "arrow_down",
        "arrow_left_selected",
        "arrow_right_selected",
        "arrow_up_selected",
        "arrow_down_selected",
        "stage_name_panel",
        "game_control_panel",
        "in_game_menu_resume",
        "in_game_menu_go_stg_sel",
        "in_game_menu_go_title",
        "in_game_menu",
        "try_again_button",
        "next_stage_button",
        "game_over_win",
        "game_over_lose",
        "banner_credits",
    };
    return names;
}

void installFixtureRegistry(const std::vector<std::string>& names) {
    static const std::string textures = testing::TempDir() + "fixture_textures.txt";
    static const std::string meshes = testing::TempDir() + "fixture_meshes.txt";
    std::ofstream(textures).flush();
    std::ofstream(meshes).flush();
    texturesPath = textures.c_str();
    meshesPath = meshes.c_str();
    delete assetRegistry;
    assetRegistry = new AssetRegistry();
    unsigned glName = 1;
    for (const std::string& name : names) {
        auto texture = std::make_unique<Texture>();
        texture->textureId = glName++;
        assetRegistry->textures[name] = std::move(texture);
    }
}

unsigned fixtureGlName(const std::string& name) {
    return assetRegistry->findTexture(name)->textureId;
}
