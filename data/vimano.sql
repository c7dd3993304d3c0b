-- The lookup database of the input component, vimano.sqlite, built by tools/sqlcomp.
--
-- This source is UTF-8; sqlcomp stores every text as Windows-1252 bytes. Text columns that
-- lookups compare are COLLATE NOCASE. Lookups read tables in rowid order, so the order of the
-- INSERTs is the order of the choice lists.
--
-- Figures: the fact sheet of public farm figures (design/farm-figures.md of the project notes),
-- 2010-12 defaults in euro. Each row names the fact-sheet row it comes from; E marks an estimate
-- there, D a value derived there, S# a source listed there.

-- Feeds. Kind: M milk replacer, K concentrate (krachtvoer), G raw material (grondstof),
-- P product. The key name is the name a job gives the feed (VOEMID, VOEKWAL x.y.99.1).
-- Contents per kg DS (content unit "kgds"): DS in g per kg product; VEVI per kg DS; DVE, OEB,
-- RE, ZETM, CA and P in g per kg DS; CONS the conservation loss in %. Price in its price unit:
-- "kg", "100kg" or "ton" of product.
CREATE TABLE voeders (
  soort TEXT NOT NULL COLLATE NOCASE CHECK (soort IN ('M', 'K', 'G', 'P')),
  naam TEXT NOT NULL COLLATE NOCASE UNIQUE,
  omschrijving TEXT NOT NULL COLLATE NOCASE,
  ds REAL NOT NULL,
  vevi REAL NOT NULL,
  dve REAL NOT NULL,
  oeb REAL NOT NULL,
  re REAL NOT NULL,
  zetm REAL NOT NULL,
  ca REAL NOT NULL,
  p REAL NOT NULL,
  cons REAL NOT NULL,
  eenheidgehalte TEXT NOT NULL COLLATE NOCASE CHECK (eenheidgehalte IN ('kg', 'kgds')),
  eenheidprijs TEXT NOT NULL COLLATE NOCASE
    CHECK (eenheidprijs IN ('kg', '100kg', 'ton', 'kgds', 'kvevi')),
  prijs REAL NOT NULL
);

INSERT INTO voeders VALUES
  -- Feeds row "Kalvermelk (rosé rearing, whey-based)": contents E; €150 per 100 kg product
  -- 2010-12 (E, range 120-260).
  ('M', 'MELKPOEDER', 'Kalvermelk', 960, 1650, 200, 0, 220, 20, 9, 7, 0, 'kgds', '100kg', 150),
  -- Feeds row "Opfokkorrel / kalverkorrel": contents E; €28 per 100 kg (E, 24-38).
  ('K', 'OPFOKKORREL', 'Opfokkorrel', 880, 1180, 125, 25, 200, 300, 10, 6, 0, 'kgds', '100kg', 28),
  -- Feeds row "Rosé startbrok": contents E; €26 per 100 kg (E, 22-36).
  ('K', 'STARTBROK', 'Rosé startbrok', 880, 1170, 115, 15, 185, 320, 9, 5.5, 0, 'kgds', '100kg',
   26),
  -- Feeds row "Rosé afmestbrok": contents E; €24 per 100 kg (E, 20-34).
  ('K', 'AFMESTBROK', 'Rosé afmestbrok', 880, 1150, 100, 0, 165, 350, 8, 5, 0, 'kgds', '100kg',
   24),
  -- Feeds row "Maismeel": contents E; €19 per 100 kg (S36).
  ('G', 'MAISMEEL', 'Maismeel', 870, 1330, 100, -50, 90, 720, 0.4, 3.0, 0, 'kgds', '100kg', 19),
  -- Feeds row "Gerst (gemalen)": contents E; €18 per 100 kg (S36).
  ('G', 'GERST', 'Gerst', 870, 1170, 95, -25, 115, 600, 0.7, 3.9, 0, 'kgds', '100kg', 18),
  -- Feeds row "Sojaschroot": contents E; €36-40 per 100 kg (S36, S37), the middle.
  ('G', 'SOJASCHROOT', 'Sojaschroot', 875, 1180, 260, 215, 530, 40, 3.5, 7.2, 0, 'kgds', '100kg',
   38),
  -- Feeds row "CCM (corn cob mix)": DS 620 (S28, S29), CONS 5 (S27), other contents E;
  -- €120 per ton product (E, 100-150).
  ('G', 'CCM', 'CCM', 620, 1230, 80, -40, 95, 620, 0.3, 3.0, 5, 'kgds', 'ton', 120),
  -- Feeds row "Snijmaïs(kuil)": DS 375 (S24, S25), VEVI 1000 (S24), ZETM 365 (S24), CONS 5 (E),
  -- other contents E; €55-63 per ton delivered in 2017 (S33, S32): the lower end for 2010-12.
  ('P', 'SNIJMAIS', 'Snijmaïskuil', 375, 1000, 50, -35, 72, 365, 2.0, 2.0, 5, 'kgds', 'ton', 55),
  -- Feeds row "Bierbostel": DS 220 (S30), other contents E; about €41-44 per ton at 22 % DS (S31).
  ('P', 'BIERBOSTEL', 'Bierbostel', 220, 950, 140, 70, 240, 40, 3.8, 5.8, 5, 'kgds', 'ton', 42),
  -- Feeds row "Perspulp (ingekuild)": contents E; €40 per ton product (E, 30-50).
  ('P', 'PERSPULP', 'Perspulp', 230, 1030, 100, -55, 95, 0, 9, 1.0, 5, 'kgds', 'ton', 40),
  -- Feeds row "Tarwestro": contents E; €120-130 per ton in 2017 (D, S31), the middle.
  ('P', 'TARWESTRO', 'Tarwestro', 890, 420, 10, -25, 38, 0, 3.5, 0.9, 1, 'kgds', 'ton', 125);

-- Defaults per calf type (ALGROSE 7: "NUKA" young calves bought for rearing and fattening,
-- "STARTER" reared calves bought for fattening).
--   leeftijd    age at purchase, days
--   gewicht     weight at purchase, kg live
--   prijs       purchase price, euro per calf
--   melkpoeder  milk replacer, kg powder per calf
--   groei       growth, g per day (NUKA over the whole stay, STARTER in the fattening)
--   uitval      mortality, % of the calves
--   gezondheid  health costs (vet and medicines), euro per calf
CREATE TABLE kalftypen (
  soort TEXT NOT NULL COLLATE NOCASE UNIQUE CHECK (soort IN ('NUKA', 'STARTER')),
  omschrijving TEXT NOT NULL,
  leeftijd INTEGER NOT NULL,
  gewicht REAL NOT NULL,
  prijs REAL NOT NULL,
  melkpoeder REAL NOT NULL,
  groei REAL NOT NULL,
  uitval REAL NOT NULL,
  gezondheid REAL NOT NULL
);

INSERT INTO kalftypen VALUES
  -- Animals 1.1 "NUKA age at purchase" 16 d (S2); "NUKA weight at purchase" 47 kg (S2, S8,
  -- S10); "NUKA price, black-and-white bull calf, 2010-12" €120 (S4); 1.2 "Milk replacer per
  -- NUKA calf" 45 kg (E); 1.3 "Growth, whole stay" 1.2 kg/day (D); "Mortality (uitval), NUKA
  -- farm" 3.5 % (E); 1.4 "Health costs" €25 (E).
  ('NUKA', 'Nuka: jonge kalveren voor opfok en afmest', 16, 47, 120, 45, 1200, 3.5, 25),
  -- Animals 1.1 "STARTER age at purchase" 11 weeks (S1); "STARTER weight at purchase" 100 kg
  -- (S4); "STARTER price, 2010-12" €290 (E); no milk replacer; 1.3 "Growth, fattening phase"
  -- 1.35 kg/day (E); "Mortality, STARTER farm" 2 % (E); 1.4 "Health costs" €12 (E).
  ('STARTER', 'Starter: opgefokte kalveren voor afmest', 77, 100, 290, 0, 1350, 2, 12);

-- Region codes (ALGROSE 8): only the regions whose name the model writes (NL, NW and ZN).
CREATE TABLE regios (
  code TEXT NOT NULL COLLATE NOCASE UNIQUE,
  naam TEXT NOT NULL
);

INSERT INTO regios VALUES
  ('NL', 'Nederland'),
  ('NW', 'Noord- en West-Nederland'),
  ('ZN', 'Zuid Nederland');

-- Currencies (ALG 6) with their rate: units of the currency per euro. The guilder's rate is the
-- fixed conversion rate of the euro's introduction.
CREATE TABLE valuta (
  code TEXT NOT NULL COLLATE NOCASE UNIQUE,
  naam TEXT NOT NULL,
  koers REAL NOT NULL CHECK (koers > 0)
);

INSERT INTO valuta VALUES
  ('eur', 'euro', 1),
  ('gld', 'gulden', 2.20371);
