#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTimer>

// While it lives, notes each modal window that shows and cancels it, as a user who closes it would:
// a question, an alert or a chooser. A chooser is noted with its start folder and the caption of its
// action button, what its name field holds and whether that button can be pressed.
class FermeurDialogues {
public:
    struct Vu {
        QString classe;
        QString titre;
        QString dossier;
        QString action;
        QString invite;
        QString saisie;
        bool actionPermise = false;
    };

    FermeurDialogues() {
        minuterie_.setInterval(5);
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            Vu vu;
            vu.classe = QString::fromLatin1(modal->metaObject()->className());
            vu.titre = modal->windowTitle();
            if (const auto* choix = qobject_cast<QFileDialog*>(modal)) {
                vu.dossier = choix->directory().absolutePath();
                vu.action = choix->labelText(QFileDialog::Accept);
                vu.invite = choix->labelText(QFileDialog::FileName);
                if (const auto* nom = choix->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    vu.saisie = nom->text();
                if (const auto* boutons = choix->findChild<QDialogButtonBox*>()) {
                    for (QAbstractButton* b : boutons->buttons()) {
                        if (boutons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                            vu.actionPermise = b->isEnabled();
                    }
                }
            }
            vus << vu;
            modal->reject();
        });
        minuterie_.start();
    }

    QList<Vu> vus;

private:
    QTimer minuterie_;
};
