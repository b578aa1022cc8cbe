#pragma once
// Registers the administration screens in the screen registry and its start-up hooks (the
// unread-message line). app::registrar_todo() calls it.
namespace admin {
void registrar_pantallas();
}
