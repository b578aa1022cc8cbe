-- The parking lot's older model beside the sheet of 70_reportes_listas.sql: a truck type, two
-- daily sheets of the last days (cash and credit, night and day), a period sheet of the week for
-- credit customers whose first days a credit invoice has billed, and a sheet of the older sheet
-- screen (no shift, no kind).
INSERT INTO proc_tipovehiculos (id_tipo, descripcion, tarif_noct, tarif_diur, estado) VALUES
  ('004', 'CAMION', 15.00, 10.00, 1);
-- The walk-in customer the parking vouchers open with (prc02, prc03).
INSERT IGNORE INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, socio) VALUES
  ('00000000', '00000000', '', 'CLIENTES', 'VARIOS', '', 0);
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 4) WHERE Id_Tabla = 'PRC02';

INSERT INTO ctb_docemitidos_cab (id_documento, tipo_documento, id_doctrib, id_serie, serie, correlativo, fec_emision,
                                 id_persona, numdni, numruc, razsocial, subtotal, impuesto, total, saldo, id_user_genera,
                                 estado, fec_registro, fpago, fecvenc) VALUES
  ('DC00000951', 'I', '001', '001', 'F001', '00000201', CURDATE() - INTERVAL 3 DAY, '', '', '20456789012',
   'DISTRIBUIDORA EL CARMEN S.A.C.', 25.42, 4.58, 30.00, 30.00, 'US001', 1, CURDATE() - INTERVAL 3 DAY, 'C07',
   CURDATE() + INTERVAL 4 DAY);
INSERT INTO ctb_docemitidos_det (id_registro, id_documento, id_detorden, id_concepto, desc_concepto, subtotal, impuesto,
                                 total, estado, fecmovcj) VALUES
  ('DE00000951', 'DC00000951', '', '0043', 'SERVICIO DE COCHERA', 25.42, 4.58, 30.00, 1, CURDATE() - INTERVAL 3 DAY);

INSERT INTO proc_registro_cochera (id_registro, numplantilla, fecha, placa, turno, id_tipo, color, chofer, fpago, importe,
                                   responsable, id_comprobante, tipo) VALUES
  -- Daily sheets: a plate's first entry at night, its second by day.
  ('0000000005', '00000101', CURDATE() - INTERVAL 2 DAY, 'ABC123', 'N', '001', 'AZUL', 'SALAZAR MENDOZA RICARDO', 'CR', 8.00, '46789012', '0000000000', 'D'),
  ('0000000006', '00000101', CURDATE() - INTERVAL 2 DAY, 'XYZ789', 'N', '002', 'BLANCO', 'PEREZ LUNA JOSE', 'CT', 10.00, '46789012', '0000000000', 'D'),
  ('0000000007', '00000101', CURDATE() - INTERVAL 2 DAY, 'MTX045', 'N', '003', 'ROJO', 'CCAMA RIOS JUAN', 'CT', 4.00, '46789012', '0000000000', 'D'),
  ('0000000008', '00000101', CURDATE() - INTERVAL 2 DAY, 'ABC123', 'D', '001', 'AZUL', 'SALAZAR MENDOZA RICARDO', 'CR', 6.00, '46789012', '0000000000', 'D'),
  ('0000000009', '00000101', CURDATE() - INTERVAL 2 DAY, 'TRK550', 'N', '004', 'VERDE', 'TRANSPORTES SUR ANDINO', 'CR', 15.00, '46789012', '0000000000', 'D'),
  ('0000000010', '00000102', CURDATE() - INTERVAL 1 DAY, 'XYZ789', 'N', '002', 'BLANCO', 'PEREZ LUNA JOSE', 'CT', 10.00, '47890123', '0000000000', 'D'),
  ('0000000011', '00000102', CURDATE() - INTERVAL 1 DAY, 'MTX045', 'N', '003', 'ROJO', 'CCAMA RIOS JUAN', 'CT', 4.00, '47890123', '0000000000', 'D'),
  ('0000000012', '00000102', CURDATE() - INTERVAL 1 DAY, 'MTX045', 'D', '003', 'ROJO', 'CCAMA RIOS JUAN', 'CT', 3.00, '47890123', '0000000000', 'D'),
  ('0000000013', '00000102', CURDATE() - INTERVAL 1 DAY, 'BUS901', 'N', '004', 'AMARILLO', 'EMPRESA SAN ROMAN', 'CT', 15.00, '47890123', '0000000000', 'D'),
  -- The period sheet of the credit customer's van: its first days billed.
  ('0000000014', '00000201', CURDATE() - INTERVAL 6 DAY, 'CDE345', 'N', '002', 'GRIS', 'DISTRIBUIDORA EL CARMEN', 'CR', 10.00, 'XXXXXXXX', 'DC00000951', 'P'),
  ('0000000015', '00000201', CURDATE() - INTERVAL 5 DAY, 'CDE345', 'N', '002', 'GRIS', 'DISTRIBUIDORA EL CARMEN', 'CR', 10.00, 'XXXXXXXX', 'DC00000951', 'P'),
  ('0000000016', '00000201', CURDATE() - INTERVAL 4 DAY, 'CDE345', 'N', '002', 'GRIS', 'DISTRIBUIDORA EL CARMEN', 'CR', 10.00, 'XXXXXXXX', 'DC00000951', 'P'),
  ('0000000017', '00000201', CURDATE() - INTERVAL 2 DAY, 'CDE345', 'D', '002', 'GRIS', 'DISTRIBUIDORA EL CARMEN', 'CR', 8.00, 'XXXXXXXX', '0000000000', 'P'),
  ('0000000018', '00000201', CURDATE() - INTERVAL 1 DAY, 'CDE345', 'N', '002', 'GRIS', 'DISTRIBUIDORA EL CARMEN', 'CR', 10.00, 'XXXXXXXX', '0000000000', 'P'),
  -- A sheet of the older sheet screen: no shift and no kind.
  ('0000000019', '00000301', CURDATE() - INTERVAL 3 DAY, 'ABC123', '', '001', 'AZUL', 'SALAZAR MENDOZA RICARDO', 'CR', 8.00, '46789012', '0000000000', ''),
  ('0000000020', '00000301', CURDATE() - INTERVAL 3 DAY, 'XYZ789', '', '002', 'BLANCO', 'PEREZ LUNA JOSE', 'CT', 10.00, '46789012', '0000000000', ''),
  ('0000000021', '00000301', CURDATE() - INTERVAL 3 DAY, 'TRK550', '', '004', 'VERDE', 'TRANSPORTES SUR ANDINO', 'CR', 15.00, '46789012', '0000000000', '');
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, 21) WHERE Id_Tabla = 'PRC01';
