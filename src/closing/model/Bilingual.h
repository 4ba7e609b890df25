#pragma once

// A text in both languages. Files hold it as Swedish, "^^", English.

#include "closing/model/ClosingKinds.h"

#include <QString>

struct Bilingual {
    QString swedish{};
    QString english{};

    QString& In(Language language) { return language == Language::Swedish ? swedish : english; }
    const QString& In(Language language) const { return language == Language::Swedish ? swedish : english; }
    bool operator==(const Bilingual&) const = default;
};

Bilingual SplitBilingualText(const QString& text);
QString JoinBilingualText(const Bilingual& text);
