#pragma once

#include <QTableWidget>

// A table whose rows the user reorders by dragging them within it, or by Ctrl+Up and Ctrl+Down on the current
// row. A drop moves the dragged row whole, all its cells, where it lands (QTableWidget alone moves single
// cells and leaves holes in the rows).
class TableLignesDeplacables : public QTableWidget {
    Q_OBJECT
public:
    TableLignesDeplacables(int lignes, int colonnes, QWidget* parent = nullptr);

    // Moves row `de` with all its cells so that it becomes row `vers`, and selects it.
    void DeplacerLigne(int de, int vers);

Q_SIGNALS:
    void LigneDeplacee(int de, int vers);

protected:
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The row the dragged row `de` becomes when dropped at `position`.
    int ligneDeDepot(int de, const QPoint& position) const;
};
