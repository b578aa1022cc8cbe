-- Cash desk: the bank fund's kind, a market cash box (not opened yet), two closed sessions of the
-- main cash box (the first with two receipts and an expense, its count of notes and coins and a
-- cash count). Menu rows for the fund, opening, closing and count screens.
UPDATE cja_fondoopera_cab SET tipo = 'B' WHERE id_fondo = '002';
INSERT INTO cja_fondoopera_cab (id_fondo, descripcion, fec_apertura, monto_apertura, saldo_actual, user_responsable,
                                fec_cierre, estado, tipo) VALUES
  ('003', 'CAJA MERCADO', '2026-07-01', 200.000000, 200.000000, 'US002', '1900-01-01', 1, 'C');
UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'CJA03';

INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, serie, correlativo, fec_emision, id_persona,
                                 numdni, razsocial, subtotal, impuesto, total, id_user_genera, estado, fec_registro) VALUES
  ('DC00000901', 'I', '002', 'B001', '00000101', '2026-07-20', 'S0000101', '40111222', 'MAMANI QUISPE JUAN CARLOS',
   100.00, 0.00, 100.00, 'US002', 1, '2026-07-20'),
  ('DC00000902', 'I', '004', 'R001', '00000051', '2026-07-20', '70112233', '70112233', 'CHAVEZ ROJAS MARIA ELENA',
   22.50, 0.00, 22.50, 'US002', 1, '2026-07-20'),
  ('DC00000903', 'E', '005', 'E001', '00000012', '2026-07-20', '', '', 'LIBRERIA EL ESTUDIANTE',
   30.10, 0.00, 30.10, 'US002', 1, '2026-07-20');
INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_concepto, desc_concepto, subtotal, total, id_caja, estado,
                                 fecmovcj, id_control) VALUES
  ('DE00000901', 'DC00000901', '', 'MANTENIMIENTO JULIO', 60.00, 60.00, '001', 1, '2026-07-20', '0000000001'),
  ('DE00000902', 'DC00000901', '', 'APORTE MENSUAL JULIO', 40.00, 40.00, '001', 1, '2026-07-20', '0000000001'),
  ('DE00000903', 'DC00000902', '', 'VENTA DE BASES', 22.50, 22.50, '001', 1, '2026-07-20', '0000000001'),
  ('DE00000904', 'DC00000903', '', 'UTILES DE OFICINA', 30.10, 30.10, '001', 1, '2026-07-20', '0000000001');

INSERT INTO cja_control_caja (id_control, id_fondo, fecha_apertura, fecha_cierre, hora_apertura, hora_cierre,
                              monto_apertura, monto_cierre, id_usuario, estado) VALUES
  ('0000000001', '001', '2026-07-20', '2026-07-20', '08:05', '17:20', 500.00, 592.40, 'US002', 0),
  ('0000000002', '001', '2026-07-21', '2026-07-21', '08:00', '17:05', 592.40, 592.40, 'US002', 0);
UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'CJA14';

-- 592.40 counted at the closing: 2 x 200, 1 x 100, 1 x 50, 2 x 20, 2 x 1, 4 x 0.10.
INSERT INTO cja_detalle_cierre_caja (id_registro, tipo, id_control, b200s, b100s, b050s, b020s, b010s, m005s, m002s,
                                     m001s, m050c, m020c, m010c, monto_total, ajuste, monto_cierre) VALUES
  ('0000000001', 'C', '0000000001', 2, 1, 1, 2, 0, 0, 0, 2, 0, 0, 4, 592.40, 0.00, 592.40),
  ('0000000002', 'A', '0000000001', 2, 1, 1, 0, 0, 0, 0, 2, 0, 0, 4, 552.40, 0.00, 552.40);
UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'CJA16';
INSERT INTO cja_arqueo (id_arqueo, id_fondo, id_control, area_arquea, resp_arqueo, motivo, fecha, hor_inicio, hor_fin,
                        monto_control, monto_arqueo, anotacion, estado) VALUES
  ('0000000001', '001', '0000000001', 'VIG', 'ROSA QUISPE HUAMAN', 'ARQUEO SORPRESA DEL CONSEJO DE VIGILANCIA',
   '2026-07-20', '12:30', '12:45', 552.40, 552.40, 'CAJA CONFORME', 1);
UPDATE prg_tablas SET Valor_Indice = 1 WHERE Id_Tabla = 'CJA17';

-- Menu rows of the cash desk.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M09',   'MN', 'Caja', '', '', 0),
  ('M0901', 'LE', 'Apertura de Fondo de Operaciones', '', 'DO FORM frm_apertura_cajachica', 0),
  ('M0902', 'LE', 'Fondos de Operaciones', '', 'DO FORM frm_fondos_operacion', 0),
  ('M0903', 'LE', 'Apertura Diaria de Caja', '', 'DO FORM frm_aperturar_caja', 0),
  ('M0904', 'LE', 'Cierre de Caja', '', 'DO FORM frm_newcierre_caja', 0),
  ('M0905', 'LE', 'Cierre de Caja (anterior)', '', 'DO FORM frm_ciere_caja', 0),
  ('M0906', 'LE', 'Arqueo de Caja', '', 'DO FORM frm_registro_arqueo', 0),
  ('M0907', 'LE', 'Listado de Arqueos', '', 'DO FORM frm_arqueos', 0);
INSERT INTO seg_menu_permiso (id_usuario, id_menu) VALUES
  ('US002', 'M09'), ('US002', 'M0902'), ('US002', 'M0903'), ('US002', 'M0904'), ('US002', 'M0905'),
  ('US002', 'M0906'), ('US002', 'M0907');
