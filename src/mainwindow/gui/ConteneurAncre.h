#pragma once

#include "mainwindow/Ancrage.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

// A container whose registered children keep their locked sides' distances when it is resized.
// Locks can change at run time; each resize moves and stretches by the change of size only.
class ConteneurAncre : public QWidget {
    Q_OBJECT
public:
    explicit ConteneurAncre(QWidget* parent = nullptr);

    void Ancrer(QWidget* enfant, const Verrous& verrous);
    void ChangerVerrous(QWidget* enfant, const Verrous& verrous);
    Verrous VerrousDe(QWidget* enfant) const;

Q_SIGNALS:
    // After the children have followed a new size.
    void Redimensionne();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHash<QWidget*, Verrous> verrous_;
    QList<QPointer<QWidget>> ordre_;
};
