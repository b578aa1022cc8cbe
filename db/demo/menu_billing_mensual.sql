-- Menu rows of the per-stall monthly orders (build, run over all stalls and delete) and of the
-- older monthly run with its direct print.
INSERT INTO seg_menu (id_menu, tipo, texto_mostrar, icono, comando, imgopcion) VALUES
  ('M0728', 'LE', 'Generación de Orden de Cobro Mensual por Puesto', '', 'DO FORM frm_generacion_recibo_mensual', 0),
  ('M0729', 'LE', 'Generación de Recibo Mensual', '', 'DO FORM frm_emitir_recibo_mensual', 0);
