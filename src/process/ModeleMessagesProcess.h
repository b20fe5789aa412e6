#pragma once

#include "process/FileProcess.h"

#include <QAbstractListModel>

// The rows of a process message list: one message per row, in the order added, never sorted or
// dropped. DisplayRole and ToolTipRole give the text (cut as Commun::MessageCourt cuts it), RoleIcone
// the kind exactly as it was given. A batch is
// kept as it was handed over, so adding one costs the same whatever its size and the rows already held.
class ModeleMessagesProcess : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int RoleIcone = Qt::UserRole;

    explicit ModeleMessagesProcess(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void AddLine(const QString& texte, int icone);
    // Appends the messages as one insertion of rows.
    void AjouterLignes(QList<MessageProcess> lignes);
    // Rewrites the text of the last row and keeps its kind; nothing when there is no row.
    void UpdateLastLine(const QString& texte);
    void RemoveAll();

    const MessageProcess& Ligne(int row) const;

private:
    MessageProcess& ligne(int row);

    QList<QList<MessageProcess>> mLots;
    QList<int> mDebuts; // first row of each batch
    int mLignes = 0;
};
