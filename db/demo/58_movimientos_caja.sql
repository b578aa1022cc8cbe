-- A second day of movements in the main fund (a session opened, given its documents, then
-- closed), a stored file of one document, and the menu rows of the fund movement screens.
INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision, id_persona,
                                 numdni, razsocial, subtotal, impuesto, total, id_user_genera, estado, fec_registro) VALUES
  ('DC00000904', 'I', '002', 'B001', '00000102', '2026-07-22', 'S0000101', '40111222', 'MAMANI QUISPE JUAN CARLOS',
   45.00, 0.00, 45.00, 'US002', 1, '2026-07-22'),
  ('DC00000905', 'E', '005', 'E001', '00000013', '2026-07-22', '', '', 'SERVICIOS DE LIMPIEZA SAN JUAN',
   80.00, 0.00, 80.00, 'US002', 1, '2026-07-22');
-- The session's identifier is drawn, so the counter stays ahead of the stored sessions.
CALL gen_nuevo_indice('CJA14', @zv_sesion);
INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre,
                              monto_apertura, monto_cierre, id_usuario, estado) VALUES
  (@zv_sesion, '001', '2026-07-22', '1900-01-01', '08:00', '', 592.40, 0.00, 'US002', 1);
INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal, total, id_caja, estado,
                                 fecmovcj, id_control) VALUES
  ('DE00000905', 'DC00000904', '', 'MANTENIMIENTO AGOSTO', 45.00, 45.00, '001', 1, '2026-07-22', @zv_sesion),
  ('DE00000906', 'DC00000905', '', 'LIMPIEZA DE PASADIZOS', 80.00, 80.00, '001', 1, '2026-07-22', @zv_sesion);
UPDATE cja_control_caja SET estado = 0, fecha_cierre = '2026-07-22', hora_cierre = '17:10', monto_cierre = 557.40
 WHERE id_control = @zv_sesion;
SET @zv_sesion = NULL;
INSERT INTO gen_archivos (id_registro, id_documento, id_tipo, descripcion) VALUES
  ('AR00000901', 'DC00000901', '01', 'BOLETA ESCANEADA');

INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0930', 'LE', 'Movimientos en Caja', '', 'DO FORM frm_movimientos_en_caja', 0),
  ('M0931', 'LE', 'Movimientos en Caja (por fondo)', '', 'DO FORM movimiento_caja', 0),
  ('M0932', 'LE', 'Movimiento de Caja (anterior)', '', 'DO FORM frm_movimientos_caja', 0),
  ('M0933', 'LE', 'Movimientos de Cuentas del Fondo', '', 'DO FORM frm_movim_cuentas', 0),
  ('M0934', 'LE', 'Movimientos en Caja por Cierre', '', 'DO FORM frm_movimientos_en_caja_x_cierre', 0),
  ('M0935', 'LE', 'Panel de Movimientos', '', 'DO FORM frm_rpttodosmov', 0),
  ('M0936', 'LE', 'Movimientos de Caja por Línea', '', 'DO FORM frm_movcaja_detalle', 0),
  ('M0937', 'LE', 'Movimientos de Caja por Documento', '', 'DO FORM frm_movcaja_cabecera', 0);
INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES
  ('US002', 'M0930'), ('US002', 'M0931'), ('US002', 'M0932'), ('US002', 'M0933'), ('US002', 'M0934'),
  ('US002', 'M0935'), ('US002', 'M0936'), ('US002', 'M0937');
