-- The parking lot's live model: vehicle types (the van has no day tariff), vehicles paying cash
-- and on credit, two attendants, and day sheets of this month and the last, the oldest closed.
-- Lines are unbilled: the parking vouchers bill them.
INSERT INTO gen_personal (numdni, apepat, apemat, nombres, id_cargo, estado, id_usuario, regasistencia) VALUES
  ('46789012', 'QUISPE', 'HUARACHI', 'MARCO ANTONIO', '004', 1, '', 0),
  ('47890123', 'TICONA', 'LAURA', 'ELSA', '004', 1, '', 0);

INSERT INTO chc_tipoautos (id_tipo, descripcion, tarif_noct, tarif_diur, estado) VALUES
  ('001', 'AUTOMOVIL', 5.00, 3.00, 1),
  ('002', 'CAMIONETA', 8.00, 0.00, 1),
  ('003', 'MOTOTAXI', 2.50, 1.50, 1),
  ('004', 'CAMION', 15.00, 10.00, 1);

INSERT INTO chc_vehiculos (placa, tipo, color, chofer, fpago, estado) VALUES
  ('ABC123', '001', 'BLANCO', 'MAMANI QUISPE JUAN CARLOS', 'CT', 1),
  ('BCD234', '001', 'ROJO', 'CHAVEZ ROJAS MARIA ELENA', 'CR', 1),
  ('CDE345', '002', 'GRIS', 'DISTRIBUIDORA EL CARMEN', 'CR', 1),
  ('DEF456', '003', 'AZUL', 'APAZA COAQUIRA PEDRO', 'CT', 1),
  ('EFG567', '004', 'VERDE', 'TRANSPORTES SUR ANDINO', 'CR', 1),
  ('FGH678', '003', 'AMARILLO', 'CCAMA HUANCA ROSA', 'CT', 1);

-- Sheets: three days of last month (the first closed) and two of this month.
INSERT INTO chc_cochera_cabecera (id_plantilla, fecha, id_responsable, estado) VALUES
  ('00000101', DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-03'), '46789012', 2),
  ('00000102', DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-04'), '47890123', 1),
  ('00000103', DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-05'), '46789012', 1),
  ('00000104', DATE_FORMAT(CURDATE(), '%Y-%m-01'), '47890123', 1),
  ('00000105', DATE_FORMAT(CURDATE(), '%Y-%m-02'), '46789012', 1);

-- Each sheet's vehicles: a night line for every vehicle, a day line for some; the amount, payment
-- form and search key follow the vehicle's type and register.
INSERT INTO chc_cochera_detalle (id_regitro, id_plantilla, placa, importe, tipo_estadia, forma_pago, id_comprobante,
                                 id_userreg, fecregistro, horregistro, fecha, idbusca)
SELECT LPAD(ROW_NUMBER() OVER (ORDER BY h.id_plantilla, x.turno DESC, v.placa), 10, '0'), h.id_plantilla, v.placa,
       IF(x.turno = 'N', t.tarif_noct, t.tarif_diur), x.turno, v.fpago, '0000000000', 'US001', h.fecha,
       IF(x.turno = 'N', '07:15', '18:40'), h.fecha, CONCAT(v.placa, DATE_FORMAT(h.fecha, '%Y%m%d'), x.turno)
  FROM chc_cochera_cabecera h
  JOIN chc_vehiculos v
  JOIN chc_tipoautos t ON t.id_tipo = v.tipo
  JOIN (SELECT 'N' AS turno UNION ALL SELECT 'D') x
 WHERE h.id_plantilla BETWEEN '00000101' AND '00000105'
   AND (x.turno = 'N' OR (t.tarif_diur > 0 AND MOD(CRC32(CONCAT(h.id_plantilla, v.placa)), 3) = 0))
   AND MOD(CRC32(CONCAT(v.placa, h.id_plantilla)), 5) <> 0;
UPDATE prg_tablas SET Valor_Indice = GREATEST(Valor_Indice, (SELECT COUNT(*) FROM chc_cochera_detalle))
 WHERE Id_Tabla = 'COC01';
