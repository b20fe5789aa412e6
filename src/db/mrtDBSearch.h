#pragma once

#include <QString>
#include <array>
#include <memory>

// A search: up to five criteria (column, field type, operator, one or two values), the word joining
// them, whether films taken out are included, and a name. Holds no database access.
// Values are kept with every single quote doubled, the form saved-search files use.
class mrtDBSearch {
public:
    static constexpr int kSlots = 6;
    static constexpr int kMaxCriteria = 5;
    // A saved-search file past this is refused as a damaged one: five criteria take a few KiB.
    static constexpr qint64 kTailleMaxFichier = 1024 * 1024;

    std::array<QString, kSlots> firstValue;
    bool includeOut = false;
    std::array<QString, kSlots> item;
    std::array<QString, kSlots> itemType;
    QString logicalOperator = QStringLiteral("AND");
    QString name;
    qint64 numberOfItem = 0;
    // The operator of each criterion ("operator" is a C++ keyword).
    std::array<QString, kSlots> itemOperator;
    std::array<QString, kSlots> secondValue;

    // Resets count, name, flag and joining word; the slots keep their old contents.
    void Clear();

    // Appends one criterion. With five criteria present nothing changes and the result is false: the
    // caller then shows kTexteMaximumCriteres. An empty value leaves its slot as it was.
    bool AddCriteria(const QString& type, const QString& column, const QString& op, const QString& value1,
                     const QString& value2);

    void SetIncludeOut(bool value) { includeOut = value; }
    void SetLogicalOperator(const QString& value) { logicalOperator = value; }
    void SetName(const QString& value) { name = value; }

    // Number of criteria that consumers may read: numberOfItem bounded to the slots.
    int CriteriaInUse() const;

    // Reads a saved-search file into `search` (a search just created). False when the file cannot be
    // opened or parsed, or is past kTailleMaxFichier; `erreur` then receives the detail text to show under
    // the title MPref2::kPrefsFichierIncorrect.
    static bool LectureRecherche(const QString& file, mrtDBSearch& search, QString* erreur = nullptr);

    // Fixed French text of the alert for a sixth criterion.
    static QString kTexteMaximumCriteres();

    // Doubles every single quote (the stored value form).
    static QString DoublerApostrophes(const QString& value);
};

using mrtDBSearchPtr = std::shared_ptr<mrtDBSearch>;
