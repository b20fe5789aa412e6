#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

// A search script. For now its class-level reference tables: the two-letter language codes with
// their French and English names, and the media types a script can declare.
class ScriptRecherche {
public:
    // One row of a pop-up menu: the text shown and its tag.
    struct LigneMenu {
        QString libelle;
        QString tag;
        bool operator==(const LigneMenu&) const = default;
    };

    // The name of an ISO 639-1 code: French when `langue` is "Français", English otherwise; empty
    // when the table lacks the code.
    static QString GetCountryLabel(const QString& code, const QString& langue);

    // Every language, tagged with its code, sorted by name: French names for 1, English otherwise.
    static QList<LigneMenu> LignesLangues(int langue);
    // The six media types in their fixed order, tagged with the stored value: French labels for 1.
    static QList<LigneMenu> LignesTypes(int langue);
    // The codes of the language table, in table order.
    static QStringList CodesLangues();

    // The same rows put in a pop-up menu (library mrt_scripts_gui): the rows held before are
    // removed, each row's data is its tag, and no row is selected.
    static void PopulateCountryPopup(QComboBox& menu, int langue);
    static void PopulateTypePopup(QComboBox& menu, int langue);
};
