/*
 * Runs the list's statement on its own SQLite connection and shows all its rows in a bare Qt
 * table. The connection name is fixed, so only one MinimalWindow should exist at a time.
 */
#include "MinimalWindow.h"

#include <QHBoxLayout>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

MinimalWindow::MinimalWindow(const QString& collection, const QString& sql, const QVariantList& values,
                             QSize size, const std::function<QWidget*(QWidget*)>& beside)
    : connection_(QStringLiteral("minimal-window")) {
    {
        // The block ends the local handle and query; the model alone then keeps the query alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(collection);
        if (!db.open())
            qFatal("minimal window: %s", qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        // A model moves back and forth in its result, which a forward-only query cannot do.
        query.setForwardOnly(false);
        if (!query.prepare(sql))
            qFatal("minimal window: %s", qPrintable(query.lastError().text()));
        for (const QVariant& v : values)
            query.addBindValue(v);
        if (!query.exec())
            qFatal("minimal window: %s", qPrintable(query.lastError().text()));
        model_ = new QSqlQueryModel;
        model_->setQuery(std::move(query));
        // The model loads rows in batches, so without this loop Rows() could fall short of the
        // full result.
        while (model_->canFetchMore())
            model_->fetchMore();
    }
    window_ = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window_.get());
    list_ = new QTableView(window_.get());
    model_->setParent(list_);
    list_->setModel(model_);
    layout->addWidget(list_);
    if (beside)
        layout->addWidget(beside(window_.get()));
    window_->resize(size);
    window_->show();
}

MinimalWindow::~MinimalWindow() {
    // Destroys the table and, as its child, the model with its query, so the connection is free
    // when it is removed.
    window_.reset();
    QSqlDatabase::removeDatabase(connection_);
}

QWidget* MinimalWindow::ListViewport() const {
    return list_->viewport();
}

int MinimalWindow::Rows() const {
    return model_->rowCount();
}
