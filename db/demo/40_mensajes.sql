-- Start-up system messages: switched off; an administrator turns one on (Activo 1), and
-- salir_sistema 1 stops every workstation at start (for example during an update).
INSERT INTO prg_msgsistema (id_mensaje, mensaje, Activo, salir_sistema) VALUES
  ('MSG001', 'El cierre mensual se realiza el último día hábil: registre sus cobros antes de las 17:00.', 0, 0),
  ('MSG002', 'El sistema está en mantenimiento. Vuelva a ingresar en unos minutos.', 0, 1);
