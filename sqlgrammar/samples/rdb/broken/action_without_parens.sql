-- stops at 5:5 IDENTIFIER
CREATE TRIGGER course_delete
  BEFORE DELETE ON course
  WHEN (EXISTS (SELECT * FROM section s WHERE s.course = course.course))
    ERROR
  FOR EACH ROW;
