#pragma once
// The workstation's printers (CUPS, through Qt's print support) and the program's current
// printer: the one of the last print in this run, before the first the system's default.
#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

QStringList impresoras_instaladas();
QString impresora_predeterminada();
// The installed printer of that name, compared case-blind (the print dialog answers in
// capitals); empty when there is none.
QString impresora_por_nombre(const QString& nombre);

QString impresora_actual();
// Makes a printer current (the report engine prints on it); the system's spelling is kept.
void set_impresora_actual(const QString& nombre);

// For tests and machines without a print system: a fixed list in place of the system's
// (nullopt gives the system's back). Clears the current printer.
void fijar_impresoras(std::optional<QStringList> lista, const QString& predeterminada = QString());

}  // namespace ui
