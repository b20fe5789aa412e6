#include "core/MoteurWeb.h"
#include "support/DemarrageEssai.h"

#include <QApplication>

// The main of a window test program: a widget application, ready for the web engine.
int main(int argc, char** argv) {
    testsupport::PreparerDemarrage();
    Commun::PreparerMoteurWeb();
    QApplication app(argc, argv);
    return testsupport::LancerTests(argc, argv);
}
