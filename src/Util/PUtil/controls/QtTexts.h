// Makes the texts of Qt's own dialogs and menus Swedish.
#pragma once

void InstallSwedishQtTexts();
