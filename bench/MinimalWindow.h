#pragma once

#include <QSize>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQueryModel;
class QTableView;
class QWidget;

// The yardstick of the start-up benchmarks: the same rows shown by the plainest Qt window, a
// QTableView over a QSqlQueryModel with every row fetched. `beside`, when given, makes a widget put
// at the list's right (a web view, to see what one costs).
class MinimalWindow {
public:
    // Opens the collection, runs the statement, fetches every row and shows the window; it paints
    // from the event loop.
    MinimalWindow(const QString& collection, const QString& sql, const QVariantList& values, QSize size,
                  const std::function<QWidget*(QWidget*)>& beside = {});
    ~MinimalWindow();
    MinimalWindow(const MinimalWindow&) = delete;
    MinimalWindow& operator=(const MinimalWindow&) = delete;

    QWidget* ListViewport() const;
    int Rows() const;

private:
    QString connection_;
    std::unique_ptr<QWidget> window_;
    QSqlQueryModel* model_ = nullptr;
    QTableView* list_ = nullptr;
};
