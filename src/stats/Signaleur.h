#pragma once

#include <QString>
#include <functional>

// Where a computation reports a database failure: the error dialog's code, title and detail.
using Signaleur = std::function<void(qint64 code, const QString& titre, const QString& detail)>;
