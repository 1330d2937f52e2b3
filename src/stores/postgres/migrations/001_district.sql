-- oldest_program: 1.0.0
-- The district: its schools, each with its classes, teachers, class lists
-- and codes; the pupils' records and history; the waits after wrong codes
-- and passphrases; the teachers' and admins' changes.
CREATE TABLE schools (
  id bigserial PRIMARY KEY,
  name text NOT NULL,
  name_key text NOT NULL UNIQUE,  -- the name without regard to letter case
  secret_key bytea NOT NULL        -- the school's key for keyed hashes (PINs, the log's digests)
);

CREATE TABLE classes (
  id bigserial PRIMARY KEY,
  school_id bigint NOT NULL REFERENCES schools ON DELETE CASCADE,
  name text NOT NULL,
  name_key text NOT NULL,
  code text NOT NULL,
  has_roster boolean NOT NULL DEFAULT false,
  term_start date,
  UNIQUE (school_id, name_key)
);

CREATE TABLE teachers (
  id bigserial PRIMARY KEY,
  school_id bigint NOT NULL REFERENCES schools ON DELETE CASCADE,
  name text NOT NULL,
  name_key text NOT NULL,
  passphrase_hash text NOT NULL,  -- Argon2id, never the passphrase
  UNIQUE (school_id, name_key)
);

CREATE TABLE assignments (
  teacher_id bigint NOT NULL REFERENCES teachers ON DELETE CASCADE,
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  PRIMARY KEY (teacher_id, class_id)
);

CREATE TABLE roster (
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  last_name text NOT NULL,
  first_name text NOT NULL,
  shown text NOT NULL,
  pin_hash text,  -- a keyed hash, never the PIN
  PRIMARY KEY (class_id, last_name, first_name)
);

-- A pupil's 160-byte record and its place in the class file it came from,
-- so that a class moved back to a folder is the file it was.
CREATE TABLE pupils (
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  last_name text NOT NULL,
  first_name text NOT NULL,
  place integer NOT NULL,
  record bytea NOT NULL CHECK (octet_length(record) = 160),
  PRIMARY KEY (class_id, last_name, first_name)
);
CREATE INDEX pupils_place ON pupils (class_id, place);

-- Each line of a class's history as written, once.
CREATE TABLE history (
  id bigserial PRIMARY KEY,
  class_id bigint NOT NULL REFERENCES classes ON DELETE CASCADE,
  last_name text NOT NULL,
  first_name text NOT NULL,
  at timestamptz NOT NULL,
  line text NOT NULL,
  line_hash bytea NOT NULL,
  UNIQUE (class_id, line_hash)
);
CREATE INDEX history_pupil ON history (class_id, last_name, first_name);
CREATE INDEX history_at ON history (at);

-- The waits every server of the district counts alike: a key (what is
-- counted, for whom), the tokens left and when they expire.
CREATE TABLE throttles (
  key text PRIMARY KEY,
  tokens double precision NOT NULL,
  updated timestamptz NOT NULL,
  expires timestamptz NOT NULL
);
CREATE INDEX throttles_expires ON throttles (expires);

CREATE TABLE audit (
  id bigserial PRIMARY KEY,
  at timestamptz NOT NULL DEFAULT now(),
  who text NOT NULL,
  what text NOT NULL,
  server text NOT NULL
);
