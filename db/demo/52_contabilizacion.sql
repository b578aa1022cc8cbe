-- The month's rent and energy of two more stalls in July 2026, so that the posting screens have
-- a period to post, and the menu rows of the three posting screens.
-- Each order takes its number from the series as the program draws it.
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT '0000000010', 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-07-01', 'S0000101', '40111222',
         '10401112221', '202607', 295.000000, 295.000000, '', 'Orden de cobro mensual', 'JUAN CARLOS MAMANI QUISPE', '',
         '2026-07-31', 0;
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT '0000000011', 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-07-01', '70112233', '70112233', '',
         '202607', 212.400000, 212.400000, '', 'Orden de cobro mensual', 'MARIA ELENA CHAVEZ ROJAS', '', '2026-07-31', 0;
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha) VALUES
  ('0000000020', '0000000010', '0004', 236.000000, 236.000000, '202607', 'US001', '2026-07-01'),
  ('0000000021', '0000000010', '0005', 59.000000, 59.000000, '202607', 'US001', '2026-07-01'),
  ('0000000022', '0000000011', '0004', 177.000000, 177.000000, '202607', 'US001', '2026-07-01'),
  ('0000000023', '0000000011', '0005', 35.400000, 35.400000, '202607', 'US001', '2026-07-01');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 11) WHERE Id_Tabla = 'CJA04';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 23) WHERE Id_Tabla = 'CJA05';

INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0510', 'LE', '\\-', '', '', 0),
  ('M0511', 'LE', 'Contabilización de Periodo', '', 'DO FORM frm_generar_asientos', 0),
  ('M0512', 'LE', 'Contabilización por Órdenes de Cobro', '', 'DO FORM frm_contabilizar_x_recibo', 0),
  ('M0513', 'LE', 'Contabilización por Documento Emitido', '', 'DO FORM frm_contabilizar_x_documento', 0);
