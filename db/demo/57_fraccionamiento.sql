-- Demonstration fractioning: the member S0000101 had the stall rent and the contribution of June
-- (135.00) fractioned on 15/07/2026 into three instalments; the initial one is billed, the two
-- later ones are billed by the instalment job at the first start on or after their dates. Their
-- numbers are drawn from the series, as the monthly builds that follow draw theirs.
CALL prg_genera_correlativo_recibo('001');
SET @zv_numero1 = LPAD(LAST_INSERT_ID(), 8, '0');
CALL prg_genera_correlativo_recibo('001');
SET @zv_numero2 = LPAD(LAST_INSERT_ID(), 8, '0');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado) VALUES
  ('0000000901', 'I', '001', 'R001', @zv_numero1, '2026-06-01', 'S0000101', '40111222', '10401112221', '202606',
   135.000000, 0.000000, '', 'Orden de cobro mensual', 'JUAN CARLOS MAMANI QUISPE', '', '2026-06-30', 0),
  ('0000000902', 'I', '001', 'R001', @zv_numero2, '2026-07-15', 'S0000101', '40111222', '10401112221', '202607',
   45.000000, 45.000000, '', 'GENERADO POR FRACCIONAMIENTO GENERADO: 0000000001', 'JUAN CARLOS MAMANI QUISPE', 'CS',
   '2026-07-18', 0);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_regmovcaja, id_periodo, id_user_emite,
                            id_contrato, id_detcontrato, fecha) VALUES
  ('0000000901', '0000000901', '0004', 120.000000, 0.000000, '', '202606', 'US002', '', '', '2026-06-01'),
  ('0000000902', '0000000901', '0009', 15.000000, 0.000000, '', '202606', 'US002', '', '', '2026-06-01'),
  ('0000000903', '0000000902', '0035', 45.000000, 45.000000, '', '202607', 'US002', '0000000001', '0000000001', '2026-07-15');
INSERT INTO cja_refinac_cab (id_refinac, id_persona, fecha, autoriza, monto_total, numletra, estado) VALUES
  ('0000000001', 'S0000101', '2026-07-15', 'CS', 135.000000, 3, 1);
INSERT INTO cja_refinac_items (id_registro, id_refinac, id_caborder, id_detorden, id_item, concepto, monto) VALUES
  ('0000000001', '0000000001', '0000000901', '0000000901', '0004', 'ALQUILER DE PUESTO', 120.000000),
  ('0000000002', '0000000001', '0000000901', '0000000902', '0009', 'APORTACION MENSUAL DEL SOCIO', 15.000000);
INSERT INTO cja_refinac_cuotas (id_registro, id_refinac, numcuota, fecprograc, monto, id_documento) VALUES
  ('0000000001', '0000000001', 0, '2026-07-15', 45.000000, '0000000903'),
  ('0000000002', '0000000001', 1, '2026-08-15', 45.000000, ''),
  ('0000000003', '0000000001', 2, '2026-09-15', 45.000000, '');
INSERT INTO ctb_ctacte_socio (id_registro, id_socio, tipo, descripcion, justifica, monto, fecregistro, iduserreg, id_doccja)
  VALUES ('0000000901', 'S0000101', 'A', 'Aportaciones acuumuladas por fraccionamiento: 0000000001',
          'SUJETAS A ELIMINACION EN CASO DE INCUMPLIMIENTO', 15.00, '2026-07-15', 'US002', '');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 902) WHERE Id_Tabla = 'CJA04';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 903) WHERE Id_Tabla = 'CJA05';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 1) WHERE Id_Tabla = 'FRA01';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 2) WHERE Id_Tabla = 'FRA02';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 3) WHERE Id_Tabla = 'FRA03';
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 901) WHERE Id_Tabla = 'CTB03';
