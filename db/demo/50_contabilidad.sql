-- Accounting of the demonstration cooperative: its own accounts under the installed sub-accounts,
-- two entry types, the document types it issues and receives with their series, detraction rates,
-- an exchange rate, entries of the authority's code tables, a supplier's invoice still to be paid,
-- and the menu rows of the accounting screens.
INSERT IGNORE INTO ctb_plcuentas (id_cuenta, descripcion, tipo, id_padre, id_clasifica, desc_clasifica, desc_subclasifica, nivel) VALUES
  ('1011',   'CAJA', 'S', '101', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 3),
  ('101101', 'CAJA PRINCIPAL', 'D', '1011', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 4),
  ('1041',   'CUENTAS CORRIENTES OPERATIVAS', 'S', '104', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 3),
  ('104101', 'BANCO DE LA NACION CTA. CTE.', 'D', '1041', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 4),
  ('1212',   'EMITIDAS EN CARTERA', 'S', '121', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 3),
  ('121201', 'ORDENES DE COBRO A SOCIOS', 'D', '1212', '1', 'ACTIVO', 'ACTIVO CORRIENTE', 4),
  ('4011',   'IMPUESTO GENERAL A LAS VENTAS', 'S', '401', '4', 'PASIVO', 'PASIVO CORRIENTE', 3),
  ('401111', 'IGV - CUENTA PROPIA', 'D', '4011', '4', 'PASIVO', 'PASIVO CORRIENTE', 4),
  ('4212',   'EMITIDAS', 'S', '421', '4', 'PASIVO', 'PASIVO CORRIENTE', 3),
  ('421201', 'PROVEEDORES NACIONALES', 'D', '4212', '4', 'PASIVO', 'PASIVO CORRIENTE', 4),
  ('7041',   'TERCEROS', 'S', '704', '7', 'INGRESOS', 'INGRESOS', 3),
  ('704101', 'ALQUILER DE PUESTOS', 'D', '7041', '7', 'INGRESOS', 'INGRESOS', 4),
  ('704102', 'SERVICIOS DE ENERGIA Y AGUA', 'D', '7041', '7', 'INGRESOS', 'INGRESOS', 4),
  ('704103', 'APORTES Y CUOTAS DE SOCIOS', 'D', '7041', '7', 'INGRESOS', 'INGRESOS', 4),
  ('704104', 'RECARGOS, MULTAS Y OTROS INGRESOS', 'D', '7041', '7', 'INGRESOS', 'INGRESOS', 4),
  -- What the expense vouchers pay and the member balances some concepts move.
  ('1421',   'PRESTAMOS Y AUXILIOS', 'S', '142', '1', 'ACTIVO', 'ACTIVO DISPONIBLE Y EXIGIBLE', 3),
  ('142101', 'PRESTAMOS Y AUXILIOS A SOCIOS', 'D', '1421', '1', 'ACTIVO', 'ACTIVO DISPONIBLE Y EXIGIBLE', 4),
  ('4411',   'CUENTA CORRIENTE', 'S', '441', '4', 'PASIVO', 'PASIVO', 3),
  ('441101', 'CUENTA CORRIENTE DE SOCIOS', 'D', '4411', '4', 'PASIVO', 'PASIVO', 4),
  ('4671',   'GARANTIAS DE CONTRATOS', 'S', '467', '4', 'PASIVO', 'PASIVO', 3),
  ('467101', 'GARANTIAS DE ALQUILER DE PUESTOS', 'D', '4671', '4', 'PASIVO', 'PASIVO', 4),
  ('6311',   'MOVILIDAD', 'S', '631', '6', 'GASTOS', 'GASTOS POR NATURALEZA', 3),
  ('631101', 'MOVILIDAD LOCAL', 'D', '6311', '6', 'GASTOS', 'GASTOS POR NATURALEZA', 4),
  ('6561',   'SUMINISTROS DE OFICINA', 'S', '656', '6', 'GASTOS', 'GASTOS POR NATURALEZA', 3),
  ('656101', 'UTILES DE OFICINA', 'D', '6561', '6', 'GASTOS', 'GASTOS POR NATURALEZA', 4),
  ('6591',   'ASISTENCIA A SOCIOS', 'S', '659', '6', 'GASTOS', 'GASTOS POR NATURALEZA', 3),
  ('659101', 'ASISTENCIA SOCIAL Y AUXILIOS A SOCIOS', 'D', '6591', '6', 'GASTOS', 'GASTOS POR NATURALEZA', 4);
-- Every account carries its title's class fields.
UPDATE ctb_plcuentas a JOIN ctb_plcuentas t ON t.id_cuenta = LEFT(a.id_cuenta, 2) AND t.tipo = 'T'
   SET a.id_clasifica = t.id_clasifica, a.desc_clasifica = t.desc_clasifica, a.desc_subclasifica = t.desc_subclasifica
 WHERE a.tipo <> 'T';

INSERT INTO ctb_tipo_asientos (id_tipo_asiento, descripcion, estado, origen) VALUES
  ('001', 'PROVISION DE ORDENES DE COBRO', 1, 'R'),
  ('002', 'VENTAS POR DOCUMENTO EMITIDO', 1, 'C');
UPDATE prg_tablas SET Valor_Indice = 2 WHERE Id_Tabla = 'CTB07';

INSERT INTO ctb_doctributario (id_doctrib, descripcion, emite, recepcion, afecto_igv, valor_inverso, envsunat, ingreso,
                               egreso, credito, cod_sunat, tdoc_trib, estado, mostrar_operacion, resumen_diario,
                               obliga_ruc, afecto_detraccion, rc_screen, rc_txt, rv_screen, rv_txt) VALUES
  ('001', 'FACTURA ELECTRONICA', 1, 0, 1, 0, 1, 1, 0, 1, '01', 'X', 1, 1, 0, 1, 0, 0, 0, 1, 1),
  ('002', 'BOLETA DE VENTA ELECTRONICA', 1, 0, 1, 0, 1, 1, 0, 0, '03', 'X', 1, 1, 1, 0, 0, 0, 0, 1, 1),
  ('003', 'NOTA DE CREDITO ELECTRONICA', 1, 0, 1, 1, 1, 0, 0, 0, '07', 'X', 1, 0, 0, 0, 0, 0, 0, 1, 1),
  ('004', 'RECIBO DE INGRESO', 1, 0, 0, 0, 0, 1, 0, 0, 'XX', 'X', 1, 1, 0, 0, 0, 0, 0, 0, 0),
  ('005', 'RECIBO DE EGRESO', 1, 0, 0, 0, 0, 0, 1, 0, 'XX', 'X', 1, 1, 0, 0, 0, 0, 0, 0, 0),
  ('006', 'FACTURA DE PROVEEDOR', 0, 1, 1, 0, 0, 0, 1, 0, '01', 'X', 1, 1, 0, 0, 1, 1, 1, 0, 0),
  ('007', 'RECIBO POR HONORARIOS', 0, 1, 0, 0, 0, 0, 1, 0, '02', 'X', 1, 1, 0, 0, 0, 1, 1, 0, 0);
UPDATE prg_tablas SET Valor_Indice = 7 WHERE Id_Tabla = 'CTB01';

INSERT INTO ctb_serie_doc (id_serie, id_documento, serie, correlativo, activo) VALUES
  ('001', '001', 'F001', 0, 1), ('002', '002', 'B001', 0, 1), ('003', '003', 'FC01', 0, 1),
  ('004', '004', 'R001', 0, 1), ('005', '005', 'E001', 0, 1);
UPDATE prg_tablas SET Valor_Indice = 5 WHERE Id_Tabla = 'CTB02';

INSERT INTO ctb_detracciones (id_detraccion, descripcion, porcentaje, estado) VALUES
  ('001', 'MANTENIMIENTO Y REPARACION DE BIENES MUEBLES', 12, 1),
  ('002', 'SERVICIOS DE LIMPIEZA', 12, 1),
  ('003', 'TRANSPORTE DE BIENES', 4, 1);

INSERT INTO ctb_tcambio (idfecha, fecha, compra, venta, user_registra)
  VALUES (DATE_FORMAT(CURDATE(), '%Y%m%d'), CURDATE(), 3.7420, 3.7510, 'US001');

INSERT INTO ctb_sunat_det (id_registro, id_tabsunat, cod_sunat, descripcion, estado) VALUES
  ('0000000001', '002', '1', 'DOCUMENTO NACIONAL DE IDENTIDAD (DNI)', 1),
  ('0000000002', '002', '6', 'REGISTRO UNICO DE CONTRIBUYENTES (RUC)', 1),
  ('0000000003', '010', '01', 'FACTURA', 1),
  ('0000000004', '010', '03', 'BOLETA DE VENTA', 1),
  ('0000000005', '010', '07', 'NOTA DE CREDITO', 1),
  ('0000000006', '001', '001', 'DEPOSITO EN CUENTA', 1),
  ('0000000007', '001', '008', 'EFECTIVO, EN LOS DEMAS CASOS', 1);
UPDATE prg_tablas SET Valor_Indice = 7 WHERE Id_Tabla = 'CTB05';

INSERT INTO ctb_docxpagar (id_documento, id_doctrib, serie, correlativo, fec_emision, id_emisor, numruc, numdni,
                           razsocial, forpago, fecvenc, afecto, impuesto, total, saldo, sustento, autroiza, fecregistro,
                           id_userreg, detraccion, pago_detrac, id_detraccion, monto_detrac) VALUES
  ('0000000001', '006', 'F002', '00004518', CURDATE() - INTERVAL 10 DAY, '', '20512345678', '',
   'LIMPIEZA INTEGRAL DEL SUR S.A.C.', 'C15', CURDATE() + INTERVAL 5 DAY, 1000.00, 180.00, 1180.00, 1180.00,
   'LIMPIEZA DE PASADIZOS Y SERVICIOS HIGIENICOS', 'GR', CURDATE() - INTERVAL 9 DAY, 'US001', 1, 0, '002', 141.60);
UPDATE prg_tablas SET Valor_Indice = 1 WHERE Id_Tabla = 'CTB08';

-- Menu rows of the accounting screens.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M05',   'MN', 'Contabilidad', '', '', 0),
  ('M0501', 'LE', 'Plan Contable', '', 'DO FORM frm_ctb_plcontable', 0),
  ('M0502', 'LE', 'Plan Contable (Compacto)', '', 'DO FORM frm_plcuentas', 0),
  ('M0503', 'LE', 'Tipos de Asientos Contables', '', 'DO FORM frm_tasiento_listado', 0),
  ('M0504', 'LE', 'Selección de Cuenta Contable', '', 'DO FORM frm_seleccion_ctacontable', 0),
  ('M0505', 'LE', '\\-', '', '', 0),
  ('M0506', 'LE', 'Tabla SUNAT: Tipo de Documento de Identidad', '', 'DO FORM frm_tablassunat_listado WITH "002"', 0),
  ('M0507', 'LE', 'Tabla SUNAT: Tipo de Comprobante', '', 'DO FORM frm_tablassunat_listado WITH "010"', 0),
  ('M0508', 'LE', 'Tabla SUNAT: Medio de Pago', '', 'DO FORM frm_tablassunat_listado WITH "001"', 0);

INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0590', 'LE', '\\-', '', '', 0),
  ('M0591', 'LE', 'Tipo de Cambio', '', 'DO FORM frm_tcambio', 0);
