#include "process/ModeleMessagesProcess.h"

ModeleMessagesProcess::ModeleMessagesProcess(QObject* parent) : QAbstractListModel(parent) {}

int ModeleMessagesProcess::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mLignes.size());
}

QVariant ModeleMessagesProcess::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MessageProcess& ligne = mLignes.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return ligne.Message;
    case RoleIcone:
        return ligne.Icon;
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
    AjouterLignes({MessageProcess{texte, icone}});
}

void ModeleMessagesProcess::AjouterLignes(QList<MessageProcess> lignes) {
    if (lignes.isEmpty())
        return;
    const int premiere = int(mLignes.size());
    beginInsertRows(QModelIndex(), premiere, premiere + int(lignes.size()) - 1);
    if (mLignes.isEmpty())
        mLignes = std::move(lignes);
    else
        mLignes.append(std::move(lignes));
    endInsertRows();
}

void ModeleMessagesProcess::UpdateLastLine(const QString& texte) {
    if (mLignes.isEmpty())
        return;
    mLignes.last().Message = texte;
    const QModelIndex derniere = index(int(mLignes.size()) - 1);
    Q_EMIT dataChanged(derniere, derniere, {Qt::DisplayRole});
}

void ModeleMessagesProcess::RemoveAll() {
    if (mLignes.isEmpty())
        return;
    beginResetModel();
    mLignes.clear();
    endResetModel();
}
