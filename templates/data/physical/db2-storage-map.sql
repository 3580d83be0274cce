CREATE STORAGE MAP %DpoName
  %ForEachPhysProp() {
  %PhysPropName %PhysPropVal
};
