#pragma once

// Qt's own texts (the standard file, colour and font dialogs, the text fields' menus, the
// browser's menus) in Simplified Chinese whatever the system's language, as the rest of
// the game speaks: Qt's catalogues, the file dialogs' names of folders and drives, and the
// Chinese locale by default (the file dialogs' type names and dates follow the locale).
// Installed once into the running application; true when Qt's base catalogue was found
// (Debian's qt6-translations-l10n). Without it those texts stay English.
bool InstallQtChineseTranslations();
