-- A member's past for the person status and history screens: an older stall released before
-- the current one, and three monthly contributions from an earlier receipt book (one paid, one
-- part paid, one open) beside the member's other orders.
INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_userreg, estado, fec_baja) VALUES
  ('HP00000001', '2012-06-01', 'S', 'S0000002', '00005', 'US001', 0, '2015-02-28');

INSERT IGNORE INTO prg_periodo (id_periodo, nomperiodo, fecvencimiento) VALUES
  ('202604', 'ABRIL - 2026', '2026-04-30'), ('202605', 'MAYO - 2026', '2026-05-31'),
  ('202606', 'JUNIO - 2026', '2026-06-30');
INSERT INTO gen_series_recibos (id_serie, serie, correlativo, tipo, estado) VALUES ('004', 'R000', 3, 'I', 0);
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni,
                            id_periodo, monto, saldo, glosa, rsocial, fvencimiento) VALUES
  ('HP00000001', 'I', '004', 'R000', '00000001', '2026-04-02', 'S0000002', '20394857', '202604', 15, 0,
   'Aportación de abril', 'MARCELINO QUISPE TICONA', '2026-04-30'),
  ('HP00000002', 'I', '004', 'R000', '00000002', '2026-05-04', 'S0000002', '20394857', '202605', 15, 5,
   'Aportación de mayo', 'MARCELINO QUISPE TICONA', '2026-05-31'),
  ('HP00000003', 'I', '004', 'R000', '00000003', '2026-06-02', 'S0000002', '20394857', '202606', 15, 15,
   'Aportación de junio', 'MARCELINO QUISPE TICONA', '2026-06-30');
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha) VALUES
  ('HP00000001', 'HP00000001', '0009', 15, 0, '202604', 'US002', '2026-04-02'),
  ('HP00000002', 'HP00000002', '0009', 15, 5, '202605', 'US002', '2026-05-04'),
  ('HP00000003', 'HP00000003', '0009', 15, 15, '202606', 'US002', '2026-06-02');
