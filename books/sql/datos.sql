-- Installation data of books, loaded by db/instalar into every new database after the tables:
-- the lines of the configurable balance sheet ("BG"), which no screen writes. Each line belongs
-- to one group (AC, AI current and non-current assets, PC, PI liabilities, PT equity); the
-- accountant assigns title accounts to them. A line already in the table is left as it is.
INSERT IGNORE INTO ctb_bgen_detalle (id_linea, descripcion, tipo, documento) VALUES
  ('01', 'Efectivo y equivalentes de efectivo', 'AC', 'BG'),
  ('02', 'Cuentas por cobrar comerciales', 'AC', 'BG'),
  ('03', 'Cuentas por cobrar diversas', 'AC', 'BG'),
  ('04', 'Existencias', 'AC', 'BG'),
  ('05', 'Gastos pagados por anticipado', 'AC', 'BG'),
  ('06', 'Inversiones mobiliarias', 'AI', 'BG'),
  ('07', 'Inmuebles, maquinaria y equipo', 'AI', 'BG'),
  ('08', 'Depreciación acumulada', 'AI', 'BG'),
  ('09', 'Intangibles', 'AI', 'BG'),
  ('10', 'Tributos por pagar', 'PC', 'BG'),
  ('11', 'Remuneraciones por pagar', 'PC', 'BG'),
  ('12', 'Cuentas por pagar comerciales', 'PC', 'BG'),
  ('13', 'Cuentas por pagar diversas', 'PC', 'BG'),
  ('14', 'Obligaciones financieras', 'PI', 'BG'),
  ('15', 'Provisiones', 'PI', 'BG'),
  ('16', 'Capital', 'PT', 'BG'),
  ('17', 'Reservas', 'PT', 'BG'),
  ('18', 'Resultados acumulados', 'PT', 'BG');
