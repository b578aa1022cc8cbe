-- Demonstration cooperative: members, tenants and third parties, the stall catalogues, stalls
-- (held, free, retired) and the order series, so that the person searches, the person selectors
-- and the series and stall containers show rows (the pending orders come with 50_caja.sql).
INSERT INTO gen_categoria_puestos (id_categoria, descripcion, estado) VALUES
  ('001', 'ABARROTES', 1), ('002', 'CARNES Y AVES', 1), ('003', 'FRUTAS Y VERDURAS', 1),
  ('004', 'COMIDAS', 1), ('005', 'BAZAR', 0);
INSERT INTO gen_estpiso (id_estado, descripcion, estado) VALUES
  ('01', 'CEMENTO PULIDO', 1), ('02', 'MAYOLICA', 1), ('03', 'TIERRA', 0);
INSERT INTO gen_estparedes (id_estado, descripcion, estado) VALUES
  ('01', 'LADRILLO TARRAJEADO', 1), ('02', 'DRYWALL', 1), ('03', 'MADERA', 1);

INSERT INTO gen_personas (id_persona, numdni, numruc, apepat, apemat, nombres, sexo, fecnac, socio, inquilino,
                          tercero, fecregistro, user_registra, id_estado) VALUES
  ('S0000001', '10293847', '10102938471', 'HUAMAN', 'CONDORI', 'JUSTINA', 'F', '1958-04-12', 1, 0, 0, '2015-03-01', 'US001', '01'),
  ('S0000002', '20394857', '', 'QUISPE', 'TICONA', 'MARCELINO', 'M', '1962-09-30', 1, 0, 0, '2015-03-01', 'US001', '01'),
  ('S0000003', '30495867', '10304958671', 'ROJAS', 'PAREDES', 'ELVIRA ROSA', 'F', '1970-01-22', 1, 0, 0, '2016-07-15', 'US001', '01'),
  ('S0000004', '40506978', '', 'MAMANI', 'FLORES', 'TEODORO', 'M', '1966-11-05', 1, 0, 0, '2018-02-10', 'US001', '01'),
  ('S0000005', '41627384', '', 'CHAVEZ', 'VILCA', 'GLADYS', 'F', '1975-06-18', 1, 0, 0, '2020-08-03', 'US001', '01'),
  ('45879632', '45879632', '', 'SALAZAR', 'MENDOZA', 'RICARDO', 'M', '1988-03-14', 0, 1, 0, '2024-01-08', 'US001', ''),
  ('47125836', '47125836', '10471258361', 'TORRES', 'LLANOS', 'KATHERINE', 'F', '1991-12-02', 0, 1, 0, '2025-05-20', 'US001', ''),
  ('09876543', '09876543', '', 'VARGAS', 'ÑAUPARI', 'EDGAR', 'M', '1979-07-27', 0, 0, 1, '2025-10-11', 'US001', '');
UPDATE prg_tablas SET Valor_Indice = 5 WHERE Id_Tabla = 'GEN01';

INSERT INTO gen_puestos (id_puesto, codinterno, id_categoria, nummet2, cnxelect, medluz, mlfunciona, cnxagua, medagua,
                         mafunciona, descripcion, tipo_puerta, id_estparedes, id_estpiso, numpuesto, tgrasa, estado,
                         codmedluz, numambientes) VALUES
  ('00001', 'A-01', '001', 9.00, 1, 'MP', 1, 0, 'SM', 0, 'ABARROTES ESQUINA', 'ER', '01', '01', 1, 'N', 1, 'ML-0001', 1),
  ('00002', 'A-02', '001', 8.50, 1, 'MP', 1, 0, 'SM', 0, '', 'ER', '01', '01', 1, 'N', 1, 'ML-0002', 1),
  ('00003', 'B-01', '002', 12.00, 1, 'MP', 1, 1, 'MP', 1, 'CARNES', 'ER', '01', '02', 1, 'A', 1, 'ML-0003', 2),
  ('00004', 'B-02', '002', 12.00, 1, 'ME', 1, 1, 'MP', 0, '', 'MD', '02', '02', 1, 'A', 1, '', 1),
  ('00005', 'C-01', '003', 6.00, 0, 'SM', 0, 1, 'SM', 0, '', 'MD', '03', '01', 1, 'N', 1, '', 1),
  ('00006', 'C-02', '003', 6.00, 1, 'MP', 0, 0, 'SM', 0, '', 'ER', '01', '01', 1, 'N', 1, 'ML-0006', 1),
  ('00007', 'D-01', '004', 10.00, 1, 'MP', 1, 1, 'ME', 1, 'COMIDAS', 'ER', '02', '02', 2, 'B', 1, 'ML-0007', 2),
  ('00008', 'E-01', '005', 5.00, 0, 'SM', 0, 0, 'SM', 0, 'RETIRADO', 'MD', '03', '01', 1, 'N', 0, '', 1);
UPDATE prg_tablas SET Valor_Indice = 5 WHERE Id_Tabla = 'GEN03';
UPDATE prg_tablas SET Valor_Indice = 8 WHERE Id_Tabla = 'GEN04';
UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla IN ('GEN07', 'GEN08');

INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_userreg, estado) VALUES
  ('0000000001', '2015-03-01', 'S', 'S0000001', '00001', 'US001', 1),
  ('0000000002', '2015-03-01', 'S', 'S0000002', '00003', 'US001', 1),
  ('0000000003', '2016-07-15', 'S', 'S0000003', '00007', 'US001', 1),
  ('0000000004', '2024-01-08', 'A', '45879632', '00004', 'US001', 1);
UPDATE prg_tablas SET Valor_Indice = 4 WHERE Id_Tabla = 'GEN06';

-- The income series is the one the demonstration orders (50_caja.sql) are numbered in.
INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES
  ('001', 'R001', 2, 'I', 1), ('002', 'E001', 87, 'E', 1), ('003', 'E000', 412, 'E', 0),
  -- cja22: the egress order series of the older refunds and, in ctb_serie_doc, the egress
  -- document series of the aid and loan payouts (type cja20).
  ('005', 'E005', 0, 'E', 1);
UPDATE prg_tablas SET Valor_Indice = 3 WHERE Id_Tabla = 'GEN05';
