#pragma once
// Base of the tests that store and open files: the program's folder in a temporary folder, the
// modal screens, the file dialog and the desktop opener answered by the test.
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "admin_prueba.h"
#include "plataforma/shell.h"
#include "ui/dialogos_archivo.h"
#include "ui/pantallas.h"

namespace admin::prueba {

class BaseArchivos : public BaseAdmin {
protected:
    void SetUp() override {
        BaseAdmin::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        zv::ctx().carpeta_programa = carpeta.path();
        guion = std::make_shared<ui::GuionPantallas>();
        ui::instalar_guion_pantallas(guion);
        dialogos = std::make_shared<ui::DialogosGuion>();
        ui::instalar_dialogos(dialogos);
        shell::instalar_lanzador([this](const QString&, const QStringList& args) {
            abiertos << args;
            return true;
        });
    }
    void TearDown() override {
        ui::instalar_guion_pantallas(nullptr);
        ui::instalar_dialogos(nullptr);
        shell::instalar_lanzador(nullptr);
    }

    QTemporaryDir carpeta;
    std::shared_ptr<ui::GuionPantallas> guion;
    std::shared_ptr<ui::DialogosGuion> dialogos;
    QStringList abiertos;  // what the desktop was asked to open
};

}  // namespace admin::prueba
