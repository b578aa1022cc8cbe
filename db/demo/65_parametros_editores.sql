-- What the parameter editors show of the demonstration cooperative: the concepts that the
-- parameters name and no other area brought, the issued document type of the egress documents
-- (cja20), the rounding concept offered as income and as expense, and the geographic codes of
-- the cooperative's district (gen13) with a few neighbours.
INSERT IGNORE INTO cja_conceptos (id_concepto, desc_larga, desc_corta, tipo_calculo, ahorro, ingreso, egreso, estado,
                                  afecto_impuesto, afecto_recargo, exonerado) VALUES
  ('0001', 'INSCRIPCION DE NUEVO SOCIO', 'INSCRIPCION', 'F', 0, 1, 0, 1, 0, 0, 0),
  ('0002', 'PERMUTA FAMILIAR DE PUESTO', 'PERMUTA', 'F', 0, 1, 0, 1, 0, 0, 0),
  ('0017', 'MULTA POR INASISTENCIA A ASAMBLEA', 'MULTA ASAMBLEA', 'F', 0, 1, 0, 1, 0, 0, 0),
  ('0023', 'DEVOLUCION DE GARANTIA DE CONTRATO', 'DEV. GARANTIA', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0025', 'DEVOLUCION DE APORTACIONES DEL SOCIO', 'DEV. APORTES', 'M', 1, 0, 1, 1, 0, 0, 0),
  ('0027', 'RETIRO DE CUENTA CORRIENTE DEL SOCIO', 'RETIRO CTA.', 'M', 1, 0, 1, 1, 0, 0, 0),
  ('0028', 'GASTOS ADMINISTRATIVOS DE ASIGNACION DE PUESTO', 'GASTOS ADM.', 'F', 0, 1, 0, 1, 0, 0, 0),
  ('0029', 'APORTACION INICIAL DE SOCIO NUEVO', 'APORTE INICIAL', 'F', 1, 1, 0, 1, 0, 0, 0),
  ('0036', 'ASISTENCIA SOCIAL POR SALUD', 'AUX. SALUD', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0037', 'AUXILIO POR INYECCION DE CAPITAL', 'AUX. CAPITAL', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0038', 'APOYO POR FALLECIMIENTO', 'AUX. FALLECIM.', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0040', 'DESEMBOLSO DE AUXILIOS Y PRESTAMOS', 'DESEMBOLSO', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0042', 'PAGO DE DETRACCION', 'DETRACCION', 'M', 0, 0, 1, 1, 0, 0, 0),
  ('0043', 'ESTACIONAMIENTO DE VEHICULOS', 'PARQUEO', 'M', 0, 1, 0, 1, 1, 0, 0);
UPDATE cja_conceptos SET egreso = 1 WHERE id_concepto = '0039';
UPDATE prg_parametros SET valor_parametro = '005'
 WHERE id_parametro = 'CJA20'
   AND NOT EXISTS (SELECT 1 FROM ctb_doctributario WHERE id_doctrib = TRIM(prg_parametros.valor_parametro));

INSERT IGNORE INTO gen_ubigeo (Tipo, Id_Ubigeo, Descripcion) VALUES
  ('DP', '15', 'LIMA'),
  ('PV', '1501', 'LIMA'),
  ('DT', '150101', 'LIMA'),
  ('DT', '150103', 'ATE'),
  ('DT', '150115', 'LA VICTORIA'),
  ('DT', '150132', 'SAN JUAN DE LURIGANCHO'),
  ('DT', '150135', 'SAN MARTIN DE PORRES'),
  ('PV', '1502', 'BARRANCA'),
  ('DT', '150201', 'BARRANCA'),
  ('DP', '04', 'AREQUIPA'),
  ('PV', '0401', 'AREQUIPA'),
  ('DT', '040101', 'AREQUIPA'),
  ('DT', '040122', 'SOCABAYA'),
  ('DP', '08', 'CUSCO'),
  ('PV', '0801', 'CUSCO'),
  ('DT', '080101', 'CUSCO'),
  ('DT', '080108', 'WANCHAQ');
