#include "process/ModeleMessagesProcess.h"

#include "core/TexteCourt.h"

#include <QRegularExpression>

#include <algorithm>

ModeleMessagesProcess::ModeleMessagesProcess(QObject* parent) : QAbstractListModel(parent) {}

int ModeleMessagesProcess::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mLignes;
}

const MessageProcess& ModeleMessagesProcess::Ligne(int row) const {
    return const_cast<ModeleMessagesProcess*>(this)->ligne(row);
}

MessageProcess& ModeleMessagesProcess::ligne(int row) {
    Q_ASSERT(row >= 0 && row < mLignes);
    // Views ask mostly for the newest rows: the last batch first.
    qsizetype lot = mLots.size() - 1;
    if (row < mDebuts.at(lot))
        lot = std::upper_bound(mDebuts.cbegin(), mDebuts.cend(), row) - mDebuts.cbegin() - 1;
    return mLots[lot][row - mDebuts.at(lot)];
}

namespace {

const QRegularExpression& sautsDeLigne() {
    static const QRegularExpression sauts(QStringLiteral("\r\n|\r|\n"));
    return sauts;
}

// A row shows one line: the lines of a message (a cause under its failure) follow one another, a dash
// between two where the first does not end as a sentence or a list item does. Blank lines go.
QString surUneLigne(const QString& texte) {
    if (!texte.contains(u'\r') && !texte.contains(u'\n'))
        return texte;
    QString ligne;
    for (const QString& partie : texte.split(sautsDeLigne())) {
        const QString sans = partie.trimmed();
        if (sans.isEmpty())
            continue;
        if (!ligne.isEmpty())
            ligne += QStringView(u".:!?,;\u2026").contains(ligne.back()) ? QStringLiteral(" ")
                                                                         : QStringLiteral(" \u2013 ");
        ligne += sans;
    }
    return ligne;
}

} // namespace

QVariant ModeleMessagesProcess::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MessageProcess& message = Ligne(index.row());
    switch (role) {
    // Cut here rather than when stored, so that a batch is still kept as it was handed over; the tooltip
    // shows the row's line whole.
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return surUneLigne(Commun::MessageCourt(message.Message));
    case RoleIcone:
        return message.Icon;
    default:
        return {};
    }
}

Qt::ItemFlags ModeleMessagesProcess::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ModeleMessagesProcess::AddLine(const QString& texte, int icone) {
    // Single lines join the last batch rather than making a batch each.
    if (!mLots.isEmpty() && mLots.last().size() < 4096) {
        beginInsertRows(QModelIndex(), mLignes, mLignes);
        mLots.last().append(MessageProcess{texte, icone});
        ++mLignes;
        endInsertRows();
        return;
    }
    AjouterLignes({MessageProcess{texte, icone}});
}

void ModeleMessagesProcess::AjouterLignes(QList<MessageProcess> lignes) {
    if (lignes.isEmpty())
        return;
    const int nombre = int(lignes.size());
    beginInsertRows(QModelIndex(), mLignes, mLignes + nombre - 1);
    mDebuts.append(mLignes);
    mLots.append(std::move(lignes));
    mLignes += nombre;
    endInsertRows();
}

void ModeleMessagesProcess::UpdateLastLine(const QString& texte) {
    if (mLignes == 0)
        return;
    ligne(mLignes - 1).Message = texte;
    const QModelIndex derniere = index(mLignes - 1);
    Q_EMIT dataChanged(derniere, derniere, {Qt::DisplayRole});
}

void ModeleMessagesProcess::RemoveAll() {
    if (mLignes == 0)
        return;
    beginResetModel();
    mLots.clear();
    mDebuts.clear();
    mLignes = 0;
    endResetModel();
}
