#pragma once
// Builds the theme page under a canvas of the menu: five theme cards with
// their lock marks, the player's avatar, and the theme chest (one chest
// picture per chest type, each with its animator and chest driver) with its
// fill bar and open button. Hidden, with its controller's fields set.
//
// Object paths (below the canvas):
//   ThemePage/TopBar/{Btn_Back, Avatar/Picture}
//   ThemePage/Themes/Theme_<i> (Lock)       ThemePage/Chest/{Chest_<type>, Bar, Btn_Open}
namespace engine {
class Transform;
}
class S_ThemeSelectionPageHandler;

S_ThemeSelectionPageHandler* BuildThemePage(engine::Transform& canvas);
