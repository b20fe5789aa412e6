/*
 * Asks the user to confirm deleting a profile and reports the answer as a bool. Confirmer builds
 * the dialog on the stack, runs it modally and turns its result code into that answer; the
 * constructor does the layout and wires the two buttons to accept and reject. It deletes nothing
 * itself, so acting on true is up to the caller.
 */
#include "preferences/gui/WPrefs_Confirmation.h"

#include "controls/gui/AjustementEcran.h"

#include "core/lsCommuns.h"
#include "preferences/TextesPreferences.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace T = TextesPreferences;

WPrefs_Confirmation::WPrefs_Confirmation(bool interne, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WPrefs_Confirmation"));
    setWindowTitle(T::kSuppressionDUnProfil());
    setWindowModality(Qt::WindowModal);
    FormulaireFixe& f = formulaire_;
    f.Dimensionner({474, 155});

    auto* icone = f.Ajouter(new QLabel(this), QStringLiteral("Canvas1"), {20, 20, 64, 64});
    // The style may supply a pixmap smaller than 64x64; this keeps it in the corner, level with
    // the title.
    icone->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(64, 64));
    QLabel* titre =
        f.Etiquette(this, QStringLiteral("StaticText1"), T::kSuppressionDUnProfil(), {96, 20, 360, 18});
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    // Somewhat taller than 54 so that the longer French warning keeps its last line.
    STMessageAvertissement = f.Etiquette(this, QStringLiteral("STMessageAvertissement"),
                                         interne ? T::kMessageAideSuppressionProfilDefinitif()
                                                 : T::kMessageAideSuppressionProfil(),
                                         {96, 42, 358, 60});
    // Without wrapping, the warning would run past its 358-wide box, which ends at y = 42 + 60 =
    // 102, 13 above the buttons.
    STMessageAvertissement->setWordWrap(true);
    STMessageAvertissement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PBSupprimer = f.Bouton(this, QStringLiteral("PBSupprimer"), lsCommuns::kSupprimer(), {159, 115, 140, 20});
    PBAnnuler =
        f.Bouton(this, QStringLiteral("PBAnnuler"), lsCommuns::kNePasSupprimer(), {316, 115, 140, 20});
    // Enter must land on the harmless choice, hence the default here and the initial focus below.
    PBAnnuler->setDefault(true);
    f.DeclarerPied({PBSupprimer, PBAnnuler});
    f.AjusterLegendes();
    // Tab goes from cancel to delete, the reverse of their left-to-right placement.
    setTabOrder(PBAnnuler, PBSupprimer);
    connect(PBSupprimer, &QPushButton::clicked, this, &QDialog::accept);
    connect(PBAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    PBAnnuler->setFocus();
}

// Escape or closing the window also rejects, so only PBSupprimer yields true.
bool WPrefs_Confirmation::Confirmer(bool interne, QWidget* parent) {
    WPrefs_Confirmation d(interne, parent);
    return d.exec() == QDialog::Accepted;
}
