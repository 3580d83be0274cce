-- stops at 4:57 PARENT_TO_CHILD
CREATE TABLE teaches (
  trainer_no INTEGER NOT NULL,
  FOREIGN KEY (trainer_no) REFERENCES trainer ON DELETE parent_to_child CASCADE
);
